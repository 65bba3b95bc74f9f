#pragma once
// The game scene's own texts outside the localized label pairs: the win panel, the extra-time panel, the
// seconds a basket adds and the board's target caption. One row per text set.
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

    // The texts of `set`, the text set LanguageRule picks when the scene is built.
    static const GameTexts& For(TextSet set) {
        static constexpr GameTexts kTexts[kTextSetCount] = {
            {"YOU WIN!", "SCORE", "PLAY AGAIN", "MAIN MENU", "EXTRA TIME!", "BASKETS ADD SECONDS", "+ TIME",
             "TARGET"},
            {"¡HAS GANADO!", "PUNTOS", "JUGAR DE NUEVO", "MENÚ PRINCIPAL", "¡TIEMPO EXTRA!",
             "LAS CANASTAS SUMAN SEGUNDOS", "+ TIEMPO", "META"},
            {"VICTOIRE !", "SCORE", "REJOUER", "MENU PRINCIPAL", "TEMPS BONUS !", "LES PANIERS DONNENT DU TEMPS",
             "+ TEMPS", "CIBLE"},
            {"GEWONNEN!", "PUNKTE", "NOCHMAL SPIELEN", "HAUPTMENÜ", "EXTRAZEIT!", "KÖRBE BRINGEN SEKUNDEN",
             "+ ZEIT", "ZIEL"},
            {"ПОБЕДА!", "СЧЁТ", "ИГРАТЬ СНОВА", "ГЛАВНОЕ МЕНЮ", "ДОП. ВРЕМЯ!", "ПОПАДАНИЯ ДАЮТ СЕКУНДЫ",
             "+ ВРЕМЯ", "ЦЕЛЬ"},
            {"ПЕРЕМОГА!", "РАХУНОК", "ГРАТИ ЩЕ", "ГОЛОВНЕ МЕНЮ", "ДОДАТКОВИЙ ЧАС!", "ВЛУЧАННЯ ДОДАЮТЬ СЕКУНДИ",
             "+ ЧАС", "ЦІЛЬ"},
        };
        return kTexts[static_cast<int>(set)];
    }
};

}  // namespace dunk
