// The German texts (DE), drawn in the Latin labels.
#include "localization/texts/TextSets.h"

namespace dunk {

// Supplies the German wording as one constant table with no logic of its own. The fourteen
// gameLabels entries are matched to their labels by position alone, so two swapped lines still
// compile and put the wrong word on a label; the other groups name their fields. "Hauptmenu"
// stands there twice, once for the pause panel and once for the result panel, and a change to one
// leaves the other as it is. titleLine2 and rateUsRequest are null, so code that shows them has to
// test for that first. Umlauts occur in the game group, as in "KÖRBE", which ties the text to the
// encoding this source is saved in.
extern const LanguageTexts kGermanTexts = {
    .gameLabels = {
        "PAUSE",           // pause title
        "VORGEHEN",        // continue (pause panel)
        "NEUSTART",        // restart (pause panel)
        "Hauptmenu",       // main menu (pause panel)
        "gehen!",          // GO
        "bereit",          // READY
        "Ihre Gaste:",     // level score caption
        "beste Ergebnis:", // best score caption
        "GESAMT SCHUSSE:", // shots caption
        "Baskets:",        // baskets caption
        "RATIO:",          // accuracy caption
        "Hauptmenu",       // main menu (result panel)
        "nachste Stufe",   // next level
        "wieder spielen",  // play again
    },
    .menuLabels = {
        .title = "DUNK STORM",
        .titleLine2 = nullptr,
        .play = "SPIELEN",
        .results = "ERGEBNISSE",
        .more = "MEHR",
        .myResults = "MEINE ERGEBNISSE",
        .totalShots = "GESAMT SCHUSSE:",
        .totalBaskets = "GESAMT Baskets:",
        .ratio = "RATIO:",
        .moreGames = "MEHR SPIELE",
        .firstOtherGame = "PEBBLE POP 2",
        .secondOtherGame = "ROOFTOP RANGER",
    },
    .menu = {
        .spreeMode = "SERIENMODUS",
        .rateUs = "BEWERTEN",
        .leaderboard = "BESTENLISTE",
        .privacy = "DATENSCHUTZ",
        .quit = "BEENDEN",
        .close = "SCHLIESSEN",
        .recordsTitle = "REKORDE",
        .standardMode = "STANDARDMODUS",
        .spreeModeCaption = "SERIENMODUS",
        .bestScore = "BESTLEISTUNG",
        .levelsPassed = "LEVEL",
        .myResultsTitle = "MEINE ERGEBNISSE",
        .allGames = "ALLE UNSERE SPIELE",
        .rateUsTitle = "BEWERTE UNS",
        .rateButton = "BEWERTEN",
        .leaderboardTitle = "BESTENLISTE",
        .leaderboardEmpty = "Noch keine Bestenliste: Schlag deinen eigenen Rekord!",
    },
    .game = {
        .youWin = "GEWONNEN!",
        .score = "PUNKTE",
        .playAgain = "NOCHMAL SPIELEN",
        .mainMenu = "HAUPTMENÜ",
        .extraTime = "EXTRAZEIT!",
        .extraTimeHint = "KÖRBE BRINGEN SEKUNDEN",
        .plusTime = "+ ZEIT",
        .target = "ZIEL",
        .boardTime = "ZEIT",
        .boardLevel = "LEVEL",
        .boardScore = "PUNKTE",
    },
    .tutor = {
        .hint = "Tippe auf den Ball und wirf ihn zum Korb",
        .close = "ALLES KLAR",
    },
    .recordsNotice = "Dieser Browser kann deine Rekorde nicht speichern",
    .rateUsRequest = nullptr,
};

}  // namespace dunk
