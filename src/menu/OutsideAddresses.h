#pragma once
// The outside addresses the menu opens. They are build settings (CMake cache variables DUNK_RATE_US_URL,
// DUNK_MORE_GAMES_URL, DUNK_OTHER_GAME_URL, DUNK_PRIVACY_URL), so a release build sets its own.
namespace dunk {

struct OutsideAddresses {
    static constexpr const char* kRateUs = DUNK_RATE_US_URL;
    static constexpr const char* kMoreGames = DUNK_MORE_GAMES_URL;
    static constexpr const char* kOtherGame = DUNK_OTHER_GAME_URL;
    static constexpr const char* kPrivacyPolicy = DUNK_PRIVACY_URL;
};

}  // namespace dunk
