#pragma once
// The remote configuration service: fetches the game's configuration (a RemoteConfigAnswer) from one
// address over HTTP(S) and tells every subscriber where the configuration in effect came from:
//   Remote   fetched in this run (and saved as the cache, atomically, beside the stored settings);
//   Cached   the fetch failed, and a good answer saved by an earlier fetch is on disk;
//   Default  neither (or no address is configured: then nothing is requested at all).
// Completions are delivered on the main loop, from HttpClient::Poll() or this service's Poll(), never from
// inside FetchConfigs(). A failed fetch is logged at error level with the address (its query left out).
//
// Lifetime: made and destroyed with the engine's services; the HttpClient and the Log outlive it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/HttpClient.h"
#include "platform/net/RemoteConfigAnswer.h"

namespace dunk {

class Log;

enum class ConfigOrigin { Default, Cached, Remote };
// "default", "cached" or "remote".
const char* ConfigOriginName(ConfigOrigin origin);

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

struct RemoteConfigSettings {
    std::string url;                  // empty: no service
    std::filesystem::path cacheFile;  // empty: nothing is cached
    HttpOptions http{4000, RemoteConfigAnswer::kMaxBytes, 3};
};

class RemoteConfigService {
public:
    using Listener = std::function<void(const ConfigResponse&)>;
    using Attributes = std::map<std::string, std::string>;  // sent as query parameters when not empty

    RemoteConfigService(HttpClient& http, Log& log, RemoteConfigSettings settings);
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    uint64_t SubscribeFetchCompleted(Listener listener);
    void UnsubscribeFetchCompleted(uint64_t subscription);

    void FetchConfigs(const Attributes& userAttributes, const Attributes& appAttributes);
    // Delivers the completions that need no network (no address configured).
    void Poll();

    // The configuration in effect: the last remote answer of this run, else the cached one, else empty.
    const RemoteConfigAnswer& Config() const { return config_; }
    // Origin of the last completed fetch; empty until one has completed.
    std::optional<ConfigOrigin> LastOrigin() const { return lastOrigin_; }
    int FetchesStarted() const { return fetchesStarted_; }
    int FetchesCompleted() const { return fetchesCompleted_; }
    bool Configured() const { return !settings_.url.empty(); }

private:
    void OnAnswer(HttpResult&& result);
    void Complete(ConfigOrigin origin);
    bool LoadCache();

    HttpClient& http_;
    Log& log_;
    RemoteConfigSettings settings_;
    RemoteConfigAnswer config_;
    std::optional<ConfigOrigin> lastOrigin_;
    std::vector<std::pair<uint64_t, Listener>> listeners_;
    std::map<uint64_t, HttpRequestId> inFlight_;  // by our own token: the callback knows it before Get() returns
    uint64_t nextToken_ = 1;
    uint64_t nextSubscription_ = 1;
    int pendingDefaults_ = 0;
    int fetchesStarted_ = 0;
    int fetchesCompleted_ = 0;
};

}  // namespace dunk
