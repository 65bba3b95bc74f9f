#pragma once
// The command line of dunkstorm, parsed and checked.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dunk {

#ifndef DUNK_LEADERBOARD_URL
#define DUNK_LEADERBOARD_URL ""
#endif
// The world leaderboard's address a build starts with (-DDUNK_LEADERBOARD_URL=...); empty: none.
inline constexpr const char* kDefaultLeaderboardUrl = DUNK_LEADERBOARD_URL;

struct AppOptions {
    bool headless = false;
    std::string scene;                 // empty: the loading scene
    std::string language;              // empty: the system language
    std::filesystem::path dataDir;     // empty: the user's data directory
    uint64_t seed = 1;
    double seconds = -1.0;             // < 0: run until the game quits
    double frameDt = 1.0 / 60.0;       // fixed frame time of headless runs
    bool frameDtGiven = false;         // --frame-dt on the command line: a window uses it instead of real time
    bool summary = false;
    std::string logLevel = "info";
    int windowWidth = 540;
    int windowHeight = 960;
    std::filesystem::path screenshot;
    std::filesystem::path inputFile;
    std::filesystem::path recordFile;
    bool autoplay = false;
    double autoplaySkill = 1.0;
    std::optional<std::string> remoteConfigUrl;  // over the data folder's config.json; "" turns it off
    std::optional<std::string> adServerUrl;
    std::string leaderboardUrl = kDefaultLeaderboardUrl;  // "" : no leaderboard, nothing is contacted
};

// The exit codes of dunkstorm, documented in --help and the README.
inline constexpr int kExitDone = 0;
inline constexpr int kExitBadUsage = 2;  // a bad option, input file or data folder: nothing was run
inline constexpr int kExitRunFailed = 3;  // a failure while running: no window, an output not written

struct ParseResult {
    std::optional<AppOptions> options;  // empty: stop with exitCode (help, or a bad value)
    int exitCode = 0;
};

// Parses argv; prints help or a clear message for bad values itself.
ParseResult ParseCommandLine(int argc, char** argv);

// The default folder of the stored settings: the backend's (FileStore::DefaultFolder).
std::filesystem::path DefaultDataDir();

}  // namespace dunk
