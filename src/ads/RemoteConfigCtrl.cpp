/*
 * Asks the remote configuration service for one fetch per created component and copies the answer
 * into the three switches that the advert code reads. Created() subscribes and asks,
 * ApplyRemoteSettings() copies, and OnDestroyed() ends the subscription. Instance is claimed by
 * the first copy and released only by the one that holds it.
 */
#include "ads/RemoteConfigCtrl.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/net/RemoteConfigService.h"

namespace dunk {

void RemoteConfigCtrl::Created() {
    Engine& engine = GetEngine();
    engine.KeepAcrossLoads(Object());
    if (Instance == nullptr) {
        Instance = this;
    } else if (Instance != this) {
        engine.Destroy(Object());
    }
    // Subscribed before the fetch starts, so that its answer is not missed.
    RemoteConfigService& service = engine.GetRemoteConfig();
    subscription_ = service.SubscribeFetchCompleted(
        [this](const ConfigResponse& response) { ApplyRemoteSettings(response); });
    engine.GetLog().Error("RemoteConfigCtrl started");
    // The attribute records carry nothing, so nothing is added to the request.
    service.FetchConfigs({}, {});
}

void RemoteConfigCtrl::OnDestroyed() {
    // The subscription goes with the component: a copy's own answer then reaches only the kept instance.
    if (subscription_ != 0) GetEngine().GetRemoteConfig().UnsubscribeFetchCompleted(subscription_);
    subscription_ = 0;
    // A copy going away must not clear the pointer to the kept instance.
    if (Instance == this) Instance = nullptr;
}

void RemoteConfigCtrl::ApplyRemoteSettings(const ConfigResponse& configResponse) {
    Log& log = GetEngine().GetLog();
    switch (configResponse.requestOrigin) {
        case ConfigOrigin::Default:
            log.Info("No settings loaded this session; using default values.");
            return;
        case ConfigOrigin::Cached:
            log.Info("No settings loaded this session; using cached values from a previous session.");
            return;
        case ConfigOrigin::Remote: break;
    }
    log.Info("New settings loaded this session; update values accordingly.");
    // The response is used only for its origin; the values come from the service's current
    // configuration.
    const RemoteConfigAnswer& config = GetEngine().GetRemoteConfig().Config();
    allowAdmob = config.GetBool(kAdmobKey, false);
    allowBannerInGame = config.GetBool(kBannerKey, false);
    allowAllInterstitials = config.GetBool(kInterstitialsKey, false);
    // GetBool() has already given false for a mistyped key; this loop only makes the mistake
    // visible in the log.
    for (const char* key : {kAdmobKey, kBannerKey, kInterstitialsKey}) {
        if (config.IsWrongType(key)) log.Error(std::string("Remote configuration: \"") + key + "\" is not a boolean; read as false");
    }
}

}  // namespace dunk
