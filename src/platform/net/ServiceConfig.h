#pragma once
// Where the game's online services are and who it is to them: read from "config.json" in the data folder
// (every member optional), then overridden by the command line.
//
//   {"remoteConfig": "https://.../config.json",   the remote configuration document; empty: no service
//    "adServer": "https://.../ads/",               the house-ad server; empty: no advert is ever ready
//    "videoGameId": "...", "displayAppId": "...", "displayInterstitialId": "...",   account identifiers
//    "timeoutMs": 4000}                            per request, 100 to 30000
//
// None of these is a secret. A missing file gives the defaults quietly; a file that cannot be read or is
// not a JSON object, and a member of the wrong type, are reported at error level and left at the default.
#include <filesystem>
#include <string>

namespace dunk {

class Log;

struct ServiceConfig {
    std::string remoteConfigUrl;
    std::string adServerUrl;
    std::string videoGameId = "dunkstorm-video";
    std::string displayAppId = "dunkstorm-display";
    std::string displayInterstitialId = "dunkstorm-interstitial";
    int timeoutMs = 4000;

    static constexpr int kMinTimeoutMs = 100;
    static constexpr int kMaxTimeoutMs = 30000;

    static ServiceConfig Load(const std::filesystem::path& file, Log& log);
};

}  // namespace dunk
