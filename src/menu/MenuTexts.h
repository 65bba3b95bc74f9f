#pragma once
// Every fixed text the main menu shows, in one table, so a language can replace the whole set at once.
// The records values and the rate-us request are written by their own components and are not here.
namespace dunk {

struct MenuTexts {
    const char* play;
    const char* spreeMode;
    const char* records;
    const char* myResults;
    const char* moreGames;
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
    const char* totalShots;
    const char* totalBaskets;
    const char* accuracy;
    // More-games panel: the one other game and the maker's list of games.
    const char* moreGamesTitle;
    const char* otherGame;
    const char* allGames;
    // Rate-us panel and leaderboard.
    const char* rateUsTitle;
    const char* rateButton;
    const char* leaderboardTitle;
    const char* leaderboardEmpty;

    static const MenuTexts& English() {
        static constexpr MenuTexts kEnglish{
            "PLAY",        "SPREE MODE",   "RECORDS",   "MY RESULTS",  "MORE GAMES",   "RATE US",
            "LEADERS",     "PRIVACY",      "QUIT",      "CLOSE",       "RECORDS",      "STANDARD MODE",
            "SPREE MODE",  "BEST SCORE",   "LEVELS",    "MY RESULTS",  "SHOTS",        "BASKETS",
            "ACCURACY",    "MORE GAMES",   "OUR OTHER GAME", "ALL OUR GAMES", "RATE US", "RATE",
            "LEADERBOARD", "No leaderboard yet: beat your own best score!"};
        return kEnglish;
    }
};

}  // namespace dunk
