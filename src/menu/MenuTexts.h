#pragma once
// The main menu's own texts, one row per text set. The localized ones (title, play,
// results, more, my results, the lifetime-total captions, the more-games label and the two other games)
// are MainMenuLocalization's; the records values and the rate-us request are written by their own
// components.
#include "localization/LanguageRule.h"

namespace dunk {

struct MenuTexts {
    const char* spreeMode;
    const char* rateUs;
    const char* leaderboard;
    const char* privacy;
    const char* quit;
    const char* close;
    // Records panel.
    const char* recordsTitle;
    const char* standardMode;
    const char* spreeModeCaption;
    const char* bestScore;
    const char* levelsPassed;
    // My-results panel.
    const char* myResultsTitle;
    // More-games panel: the maker's list of games.
    const char* allGames;
    // Rate-us panel and leaderboard.
    const char* rateUsTitle;
    const char* rateButton;
    const char* leaderboardTitle;
    const char* leaderboardEmpty;

    // The texts of `set`, the text set LanguageRule picks when the scene is built. French puts a
    // no-break space before ":" and "!", so a wrapped line never starts with one.
    static const MenuTexts& For(TextSet set) {
        static constexpr MenuTexts kTexts[kTextSetCount] = {
            // EN
            {"SPREE MODE", "RATE US", "LEADERS", "PRIVACY", "QUIT", "CLOSE", "RECORDS", "STANDARD MODE",
             "SPREE MODE", "BEST SCORE", "LEVELS", "MY RESULTS", "ALL OUR GAMES", "RATE US", "RATE", "LEADERBOARD",
             "No leaderboard yet: beat your own best score!"},
            // ES
            {"MODO RACHA", "VALÓRANOS", "LÍDERES", "PRIVACIDAD", "SALIR", "CERRAR", "RÉCORDS", "MODO ESTÁNDAR",
             "MODO RACHA", "MEJOR PUNTUACIÓN", "NIVELES", "MIS RESULTADOS", "TODOS LOS JUEGOS", "VALÓRANOS",
             "VALORAR", "CLASIFICACIÓN", "Aún no hay clasificación: ¡supera tu propio récord!"},
            // FR
            {"MODE SÉRIE", "NOTEZ-NOUS", "CLASSEMENT", "VIE PRIVÉE", "QUITTER", "FERMER", "RECORDS",
             "MODE STANDARD", "MODE SÉRIE", "MEILLEUR SCORE", "NIVEAUX", "MES RÉSULTATS", "TOUS NOS JEUX",
             "NOTEZ-NOUS", "NOTER", "CLASSEMENT", "Pas encore de classement\u00A0: battez votre propre record\u00A0!"},
            // DE
            {"SERIENMODUS", "BEWERTEN", "BESTENLISTE", "DATENSCHUTZ", "BEENDEN", "SCHLIESSEN", "REKORDE",
             "STANDARDMODUS", "SERIENMODUS", "BESTLEISTUNG", "LEVEL", "MEINE ERGEBNISSE", "ALLE UNSERE SPIELE",
             "BEWERTE UNS", "BEWERTEN", "BESTENLISTE", "Noch keine Bestenliste: Schlag deinen eigenen Rekord!"},
            // RU
            {"РЕЖИМ СЕРИИ", "ОЦЕНИТЬ", "ЛИДЕРЫ", "ПРИВАТНОСТЬ", "ВЫХОД", "ЗАКРЫТЬ", "РЕКОРДЫ",
             "ОБЫЧНЫЙ РЕЖИМ", "РЕЖИМ СЕРИИ", "ЛУЧШИЙ СЧЁТ", "УРОВНИ", "МОИ РЕЗУЛЬТАТЫ", "ВСЕ НАШИ ИГРЫ",
             "ОЦЕНИТЕ НАС", "ОЦЕНИТЬ", "ТАБЛИЦА ЛИДЕРОВ", "Таблицы лидеров пока нет: побейте свой рекорд!"},
            // UK
            {"РЕЖИМ СЕРІЇ", "ОЦІНИТИ", "ЛІДЕРИ", "ПРИВАТНІСТЬ", "ВИХІД", "ЗАКРИТИ", "РЕКОРДИ",
             "ЗВИЧАЙНИЙ РЕЖИМ", "РЕЖИМ СЕРІЇ", "КРАЩИЙ РАХУНОК", "РІВНІ", "МОЇ РЕЗУЛЬТАТИ", "УСІ НАШІ ІГРИ",
             "ОЦІНІТЬ НАС", "ОЦІНИТИ", "ТАБЛИЦЯ ЛІДЕРІВ", "Таблиці лідерів поки немає: побийте свій рекорд!"},
        };
        return kTexts[static_cast<int>(set)];
    }
};

}  // namespace dunk
