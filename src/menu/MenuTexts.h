#pragma once
// The main menu's fixed texts that read the same in every language. The localized ones (title, play,
// results, more, my results, the lifetime-total captions, the more-games label and the two other games)
// are MainMenuLocalization's; the records values and the rate-us request are written by their own
// components.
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

    static const MenuTexts& English() {
        static constexpr MenuTexts kEnglish{
            "SPREE MODE",  "RATE US",       "LEADERS",    "PRIVACY",    "QUIT",       "CLOSE",
            "RECORDS",     "STANDARD MODE", "SPREE MODE", "BEST SCORE", "LEVELS",     "MY RESULTS",
            "ALL OUR GAMES", "RATE US",     "RATE",       "LEADERBOARD", "No leaderboard yet: beat your own best score!"};
        return kEnglish;
    }
};

}  // namespace dunk
