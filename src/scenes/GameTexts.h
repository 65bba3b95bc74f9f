#pragma once
// The game scene's own texts outside the localized label pairs: the win panel, the extra-time panel, the
// seconds a basket adds and the board's captions. One row per text set.
#include "localization/LanguageRule.h"

namespace dunk {

struct GameTexts {
    // Win panel.
    const char* youWin;
    const char* score;
    const char* playAgain;
    const char* mainMenu;
    // Extra time: the panel's title and hint, the label that rises from a basket, the board's caption.
    const char* extraTime;
    const char* extraTimeHint;
    const char* plusTime;
    const char* target;
    // The captions over the board's three readings.
    const char* boardTime;
    const char* boardLevel;
    const char* boardScore;

    // The texts of `set`, the text set LanguageRule picks when the scene is built.
    static const GameTexts& For(TextSet set) {
        static constexpr GameTexts kTexts[kTextSetCount] = {
            {"YOU WIN!", "SCORE", "PLAY AGAIN", "MAIN MENU", "EXTRA TIME!", "BASKETS ADD SECONDS", "+ TIME",
             "TARGET", "TIME", "LEVEL", "SCORE"},
            {"¡HAS GANADO!", "PUNTOS", "JUGAR DE NUEVO", "MENÚ PRINCIPAL", "¡TIEMPO EXTRA!",
             "LAS CANASTAS SUMAN SEGUNDOS", "+ TIEMPO", "META", "TIEMPO", "NIVEL", "PUNTOS"},
            {"VICTOIRE !", "SCORE", "REJOUER", "MENU PRINCIPAL", "TEMPS BONUS !", "LES PANIERS DONNENT DU TEMPS",
             "+ TEMPS", "CIBLE", "TEMPS", "NIVEAU", "SCORE"},
            {"GEWONNEN!", "PUNKTE", "NOCHMAL SPIELEN", "HAUPTMENÜ", "EXTRAZEIT!", "KÖRBE BRINGEN SEKUNDEN",
             "+ ZEIT", "ZIEL", "ZEIT", "LEVEL", "PUNKTE"},
            {"ПОБЕДА!", "СЧЁТ", "ИГРАТЬ СНОВА", "ГЛАВНОЕ МЕНЮ", "ДОП. ВРЕМЯ!", "ПОПАДАНИЯ ДАЮТ СЕКУНДЫ",
             "+ ВРЕМЯ", "ЦЕЛЬ", "ВРЕМЯ", "УРОВЕНЬ", "СЧЁТ"},
            {"ПЕРЕМОГА!", "РАХУНОК", "ГРАТИ ЩЕ", "ГОЛОВНЕ МЕНЮ", "ДОДАТКОВИЙ ЧАС!", "ВЛУЧАННЯ ДОДАЮТЬ СЕКУНДИ",
             "+ ЧАС", "ЦІЛЬ", "ЧАС", "РІВЕНЬ", "РАХУНОК"},
        };
        return kTexts[static_cast<int>(set)];
    }
};

}  // namespace dunk
