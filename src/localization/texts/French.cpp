// The French texts (FR), drawn in the Latin labels.
// French puts a no-break space (\u00A0) before ":" and "!" in the menu's own texts, so a wrapped line
// never starts with one.
#include "localization/texts/TextSets.h"

namespace dunk {

extern const LanguageTexts kFrenchTexts = {
    .gameLabels = {
        "PAUSE",             // pause title
        "CONTINUER",         // continue (pause panel)
        "REDEMARRAGE",       // restart (pause panel)
        "MENU PRINCIPAL",    // main menu (pause panel)
        "ALLER!",            // GO
        "PRET",              // READY
        "VOTRE SCORE:",      // level score caption
        "MEILLEURE SCORE:",  // best score caption
        "TOTAL DE LANCERS:", // shots caption
        "PANIERS:",          // baskets caption
        "RATIO:",            // accuracy caption
        "MENU PRINCIPAL",    // main menu (result panel)
        "SUIVANT NIVEAU",    // next level
        "REJOUER",           // play again
    },
    .menuLabels = {
        .title = "DUNK STORM",
        .titleLine2 = nullptr,
        .play = "JOUER",
        .results = "RESULTATS",
        .more = "PLUS",
        .myResults = "MES RESULTATS",
        .totalShots = "TOTAL POUSSES:",
        .totalBaskets = "TOTAL PANIERS:",
        .ratio = "RATIO:",
        .moreGames = "PLUS DE JEUX",
        .firstOtherGame = "PEBBLE POP 2",
        .secondOtherGame = "ROOFTOP RANGER",
    },
    .menu = {
        .spreeMode = "MODE SÉRIE",
        .rateUs = "NOTEZ-NOUS",
        .leaderboard = "CLASSEMENT",
        .privacy = "VIE PRIVÉE",
        .quit = "QUITTER",
        .close = "FERMER",
        .recordsTitle = "RECORDS",
        .standardMode = "MODE STANDARD",
        .spreeModeCaption = "MODE SÉRIE",
        .bestScore = "MEILLEUR SCORE",
        .levelsPassed = "NIVEAUX",
        .myResultsTitle = "MES RÉSULTATS",
        .allGames = "TOUS NOS JEUX",
        .rateUsTitle = "NOTEZ-NOUS",
        .rateButton = "NOTER",
        .leaderboardTitle = "CLASSEMENT",
        .leaderboardEmpty = "Pas encore de classement\u00A0: battez votre propre record\u00A0!",
    },
    .game = {
        .youWin = "VICTOIRE !",
        .score = "SCORE",
        .playAgain = "REJOUER",
        .mainMenu = "MENU PRINCIPAL",
        .extraTime = "TEMPS BONUS !",
        .extraTimeHint = "LES PANIERS DONNENT DU TEMPS",
        .plusTime = "+ TEMPS",
        .target = "CIBLE",
        .boardTime = "TEMPS",
        .boardLevel = "NIVEAU",
        .boardScore = "SCORE",
    },
    .tutor = {
        .hint = "Appuyez sur le ballon et lancez-le vers le panier",
        .close = "COMPRIS",
    },
    .recordsNotice = "Ce navigateur ne peut pas garder vos records",
    .rateUsRequest = nullptr,
};

}  // namespace dunk
