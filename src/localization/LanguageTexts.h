#pragma once
// Every text a player reads that changes with the language, one table per text set: the texts of each
// language sit together in one file under localization/texts/ (English.cpp, Russian.cpp, ...), so a
// translation is one file to write or check. Components and scene builders read the table of the text set
// LanguageRule picks for them; they hold no texts of their own. The tables are constant data with static
// lifetime, so a text may be kept by pointer.
#include <array>

#include "localization/LanguageRule.h"

namespace dunk {

struct LanguageTexts {
    static constexpr int kGameLabelCount = 14;

    // GameLocalization's label texts: pause title, continue, restart, main menu (pause panel), GO, READY,
    // level score, best score, shots, baskets, accuracy, main menu (result panel), next level, play again
    // (the level headline has none). Written as they stand, accents and umlauts left out where the game
    // has always left them out.
    std::array<const char*, kGameLabelCount> gameLabels;

    // MainMenuLocalization's label texts.
    struct MenuLabels {
        // The game's title at the top of the menu, each line drawn by a pair of labels that carry the same
        // text: one line in the Latin sets (titleLine2 nullptr), two in the Cyrillic ones.
        const char* title;
        const char* titleLine2;
        const char* play;
        const char* results;
        const char* more;
        const char* myResults;
        // Captions beside the lifetime totals.
        const char* totalShots;
        const char* totalBaskets;
        const char* ratio;
        // The more-games label and the names of two other games of the maker.
        const char* moreGames;
        const char* firstOtherGame;
        const char* secondOtherGame;
    } menuLabels;

    // The main menu's own texts outside the localized labels.
    struct Menu {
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
    } menu;

    // The game scene's own texts outside the localized labels.
    struct Game {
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
    } game;

    // The tutorial overlay.
    struct Tutor {
        const char* hint;
        const char* close;
    } tutor;

    // The strip that tells a player once per run that this browser keeps no records.
    const char* recordsNotice;

    // The rate-us request of the menu (LikeUsBtn). It exists in English, Russian and Ukrainian only: the
    // request has its own language rule (LanguageRule::RequestTextSetFor), which never picks another set,
    // so the other sets leave it nullptr.
    const char* rateUsRequest;

    // The table of `set`.
    static const LanguageTexts& For(TextSet set);
};

}  // namespace dunk
