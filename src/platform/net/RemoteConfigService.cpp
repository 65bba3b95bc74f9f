/*
 * Fetches the configuration, decides which one takes effect and tells the listeners its origin.
 * With an address, FetchConfigs sends a request whose callback leads to OnAnswer, which turns to
 * LoadCache when the answer is no good. Without one, it only raises a count that Poll works off.
 * Both ways end in Complete, and a newly accepted configuration is in place before the listeners
 * run.
 */
#include "platform/net/RemoteConfigService.h"

#include "platform/net/PercentEncoding.h"

#include <algorithm>
#include <cctype>

#include "platform/backend/FileStore.h"
#include "platform/Log.h"

namespace dunk {

namespace {
// Addresses are logged without their query, which is where keys and tokens usually go.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

std::string WithAttributes(std::string url, const RemoteConfigService::Attributes& user,
                           const RemoteConfigService::Attributes& app) {
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto* attributes : {&user, &app}) {
        for (const auto& [key, value] : *attributes) {
            // The first pair takes '?' unless the address already has one, and later pairs take
            // '&': a=1 and b=2 add ?a=1&b=2.
            url += separator + PercentEncoded(key) + "=" + PercentEncoded(value);
            separator = '&';
        }
    }
    return url;
}
}  // namespace

const char* ConfigOriginName(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Remote: return "remote";
        case ConfigOrigin::Cached: return "cached";
        case ConfigOrigin::Default: break;
    }
    return "default";
}

RemoteConfigService::RemoteConfigService(HttpClient& http, Log& log, RemoteConfigSettings settings)
    : http_(http), log_(log), settings_(std::move(settings)) {}

RemoteConfigService::~RemoteConfigService() {
    // The callbacks hold a pointer to this service, so requests still open must not outlast it.
    for (const auto& [token, id] : inFlight_) http_.Cancel(id);
}

uint64_t RemoteConfigService::SubscribeFetchCompleted(Listener listener) {
    const uint64_t id = nextSubscription_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void RemoteConfigService::UnsubscribeFetchCompleted(uint64_t subscription) {
    std::erase_if(listeners_, [subscription](const auto& entry) { return entry.first == subscription; });
}

void RemoteConfigService::FetchConfigs(const Attributes& userAttributes, const Attributes& appAttributes) {
    ++fetchesStarted_;
    if (settings_.url.empty()) {
        // Left for Poll to deliver, so that no listener runs inside FetchConfigs.
        ++pendingDefaults_;
        return;
    }
    const std::string url = WithAttributes(settings_.url, userAttributes, appAttributes);
    const uint64_t token = nextToken_++;
    // Entered before Get is called, so the callback finds its token even if it runs before Get
    // returns. In that case the entry is already erased, and the lookup after Get stores no id for
    // a finished request.
    inFlight_.emplace(token, HttpRequestId{});
    const HttpRequestId id = http_.Get(url, settings_.http, [this, token](HttpResult&& result) {
        inFlight_.erase(token);
        OnAnswer(std::move(result));
    });
    if (auto it = inFlight_.find(token); it != inFlight_.end()) it->second = id;
}

void RemoteConfigService::Poll() {
    while (pendingDefaults_ > 0) {
        // Lowered before the listeners run, so a nested Poll does not deliver the same completion
        // again. A fetch that a listener starts here is delivered by this same loop.
        --pendingDefaults_;
        Complete(ConfigOrigin::Default);
    }
}

void RemoteConfigService::OnAnswer(HttpResult&& result) {
    std::string problem = result.error;
    if (result.ok) {
        RemoteConfigAnswer::Result parsed = RemoteConfigAnswer::Parse(result.body);
        for (const std::string& note : parsed.notes) log_.Error("Remote configuration: " + note);
        if (parsed.answer) {
            config_ = std::move(*parsed.answer);
            if (!settings_.cacheFile.empty()) {
                std::string error;
                // The raw bytes are saved, so LoadCache puts them through the same Parse and
                // limits as a fresh answer. A failed write is only logged; the new configuration
                // still takes effect.
                if (!FileStore::Write(settings_.cacheFile, result.body, error)) {
                    log_.Error("Remote configuration not cached: " + error);
                }
            }
            Complete(ConfigOrigin::Remote);
            return;
        }
        problem = parsed.problem;
    }
    log_.Error("Remote configuration not fetched from " + WithoutQuery(settings_.url) + ": " + problem);
    Complete(LoadCache() ? ConfigOrigin::Cached : ConfigOrigin::Default);
}

bool RemoteConfigService::LoadCache() {
    if (settings_.cacheFile.empty()) return false;
    std::error_code ec;
    // The error_code form does not throw. A missing cache is normal, on a first run for instance,
    // and is not logged.
    if (!std::filesystem::exists(settings_.cacheFile, ec)) return false;
    std::string bytes, error;
    if (!FileStore::Read(settings_.cacheFile, RemoteConfigAnswer::kMaxBytes, bytes, error)) {
        log_.Error("Remote configuration cache not read: " + error);
        return false;
    }
    RemoteConfigAnswer::Result parsed = RemoteConfigAnswer::Parse(bytes);
    if (!parsed.answer) {
        log_.Error("Remote configuration cache " + settings_.cacheFile.string() + " not used: " + parsed.problem);
        return false;
    }
    // A good remote answer of this run stays in effect over an older cached one.
    if (lastOrigin_ != ConfigOrigin::Remote) config_ = std::move(*parsed.answer);
    return true;
}

void RemoteConfigService::Complete(ConfigOrigin origin) {
    ++fetchesCompleted_;
    // Set before the listeners are called, so LastOrigin() already agrees with the response they
    // get.
    lastOrigin_ = origin;
    const ConfigResponse response{origin};
    // A listener may unsubscribe (or subscribe) while it runs.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        // Checked against the live list each time: a listener removed by an earlier one in this
        // round is skipped, while one added during the round is not in the copy and waits for the
        // next completion.
        const bool stillSubscribed = std::any_of(listeners_.begin(), listeners_.end(),
                                                 [id = id](const auto& entry) { return entry.first == id; });
        // Calling an empty std::function would throw, so one that was subscribed empty is passed
        // over.
        if (stillSubscribed && listener) listener(response);
    }
}

}  // namespace dunk
