#include "scenes/ServiceObjects.h"

#include <nlohmann/json.hpp>

#include "ads/RemoteConfigCtrl.h"
#include "platform/Engine.h"
#include "platform/net/RemoteConfigService.h"

namespace dunk {

void AddServiceObjects(Engine& engine) {
    engine.CreateObject("RemoteConfigCtrl").AddComponent<RemoteConfigCtrl>();
}

void WriteAdsSummary(Engine& engine, nlohmann::json& summary) {
    const auto origin = engine.GetRemoteConfig().LastOrigin();
    const RemoteConfigCtrl* remote = RemoteConfigCtrl::Instance;
    nlohmann::json ads;
    ads["origin"] = origin ? ConfigOriginName(*origin) : "none";
    ads["allowAdmob"] = remote != nullptr && remote->AllowAdmob();
    ads["allowBannerInGame"] = remote != nullptr && remote->AllowBannerInGame();
    ads["allowAllInterstitials"] = remote != nullptr && remote->AllowAllInterstitials();
    ads["fetches"] = engine.GetRemoteConfig().FetchesStarted();
    summary["ads"] = std::move(ads);
}

}  // namespace dunk
