// The English texts (EN), drawn in the Latin labels.
#include "localization/texts/TextSets.h"

namespace dunk {

// `extern` gives the constant external linkage, which a const at namespace scope lacks by default,
// so LanguageTexts::For can refer to it from another source file. The strings of `gameLabels` are
// matched by position alone: "YOUR SCORE:" at index 6 goes to row 7 of GameLocalization, after the
// headline row that has no string. Swapping two of them compiles and mislabels the panel. The
// other members are named, but must stay in declaration order. One left out becomes nullptr
// without an error. `titleLine2` is null because Latin sets draw one title line, and
// `rateUsRequest` is filled because English is that request's fallback.
extern const LanguageTexts kEnglishTexts = {
    .gameLabels = {
        "PAUSED",       // pause title
        "CONTINUE",     // continue (pause panel)
        "RESTART",      // restart (pause panel)
        "MAIN MENU",    // main menu (pause panel)
        "GO!",          // GO
        "READY",        // READY
        "YOUR SCORE:",  // level score caption
        "BEST SCORE:",  // best score caption
        "TOTAL SHOTS:", // shots caption
        "BASKETS:",     // baskets caption
        "RATIO:",       // accuracy caption
        "MAIN MENU",    // main menu (result panel)
        "NEXT LEVEL",   // next level
        "PLAY AGAIN",   // play again
    },
    .menuLabels = {
        .title = "DUNK STORM",
        .titleLine2 = nullptr,
        .play = "PLAY",
        .results = "RESULTS",
        .more = "MORE",
        .myResults = "MY RESULTS",
        .totalShots = "TOTAL SHOOTS:",
        .totalBaskets = "TOTAL BASKETS:",
        .ratio = "RATIO:",
        .moreGames = "MORE GAMES",
        .firstOtherGame = "PEBBLE POP 2",
        .secondOtherGame = "ROOFTOP RANGER",
    },
    .menu = {
        .spreeMode = "SPREE MODE",
        .rateUs = "RATE US",
        .leaderboard = "LEADERS",
        .privacy = "PRIVACY",
        .quit = "QUIT",
        .close = "CLOSE",
        .recordsTitle = "RECORDS",
        .standardMode = "STANDARD MODE",
        .spreeModeCaption = "SPREE MODE",
        .bestScore = "BEST SCORE",
        .levelsPassed = "LEVELS",
        .myResultsTitle = "MY RESULTS",
        .allGames = "ALL OUR GAMES",
        .rateUsTitle = "RATE US",
        .rateButton = "RATE",
        .leaderboardTitle = "LEADERBOARD",
        .leaderboardEmpty = "No leaderboard yet: beat your own best score!",
    },
    .game = {
        .youWin = "YOU WIN!",
        .score = "SCORE",
        .playAgain = "PLAY AGAIN",
        .mainMenu = "MAIN MENU",
        .extraTime = "EXTRA TIME!",
        .extraTimeHint = "BASKETS ADD SECONDS",
        .plusTime = "+ TIME",
        .target = "TARGET",
        .boardTime = "TIME",
        .boardLevel = "LEVEL",
        .boardScore = "SCORE",
    },
    .tutor = {
        .hint = "Press on the ball and flick it up to the hoop",
        .close = "GOT IT",
    },
    .recordsNotice = "This browser cannot keep your records",
    .rateUsRequest =
        "Dear friend! I ask you to support our free project. Please leave a positive review about it or just "
        "like it If you like our game. You will help to make this game more interesting and exciting. Thanks!!!",
};

}  // namespace dunk
