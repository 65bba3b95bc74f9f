#include "scenes/ServiceObjects.h"

#include <nlohmann/json.hpp>

#include "ads/AdPresenter.h"
#include "ads/AdRelays.h"
#include "ads/AdServices.h"
#include "ads/AdsController.h"
#include "ads/DisplayAdNetwork.h"
#include "ads/RemoteConfigCtrl.h"
#include "ads/ServiceHooks.h"
#include "ads/VideoAdNetwork.h"
#include "game/OverlayKit.h"
#include "match/RecordsNotice.h"
#include "platform/Engine.h"
#include "platform/net/RemoteConfigService.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"

namespace dunk {

void AddServiceObjects(Engine& engine) {
    AdServices::Install(engine);  // once per engine: the ad front below drives it
    engine.CreateObject("RemoteConfigCtrl").AddComponent<RemoteConfigCtrl>();
    engine.CreateObject("AdsController").AddComponent<AdsController>();
    // Kept once per load, like a store build's: one more object per load until the run ends would
    // grow without bound, so a copy is only made when none is kept yet.
    if (engine.FindComponent<GooglePlayServicesController>() == nullptr) {
        engine.CreateObject("GooglePlayServicesController").AddComponent<GooglePlayServicesController>();
    }
    AddRecordsNotice(engine);
}

void AddRecordsNotice(Engine& engine) {
    if (engine.FindComponent<RecordsNotice>() == nullptr) {
        // A strip along the bottom, over everything but the fades, kept for the run (it says its line once).
        GameObject& root = OverlayKit::Place(engine, "RecordsNotice", nullptr, Vec2(0.0f));
        engine.KeepAcrossLoads(root);
        GameObject& band = OverlayKit::MakeSprite(engine, "RecordsNoticeBand", &root, Vec2(0.0f, -590.0f),
                                                  Vec2(Ui::kCanvasWidth, 60.0f), OverlayKit::kPanelColor,
                                                  OverlayKit::kFadeDepth - 2);
        OverlayKit::AnchorToScreen(band, Vec2(0.0f, -1.0f));
        GameObject& line = OverlayKit::MakeLabel(engine, "RecordsNoticeText", &band, Vec2(0.0f), "", 28.0f,
                                                 OverlayKit::kTextColor, OverlayKit::kFadeDepth - 1, 680.0f);
        line.GetComponent<Label>()->height = 50.0f;
        line.GetComponent<Label>()->bold = false;
        band.SetActive(false);
        RecordsNotice& notice = root.AddComponent<RecordsNotice>();
        notice.band = Handle<GameObject>(band);
        notice.line = Handle<Label>(*line.GetComponent<Label>());
    }
}

void AddMenuHooks(Engine& engine) {
    GameObject& hooks = engine.CreateObject("ServiceHooks");
    hooks.AddComponent<HideBanner>();
    hooks.AddComponent<TimeTrackingAnalytics>();
    hooks.AddComponent<SendLoadedLvlName>();
    hooks.AddComponent<SendButtonsEvents>();
    hooks.AddComponent<GPSconnectBtn>();
}

void AddGameHooks(Engine& engine) {
    GameObject& hooks = engine.CreateObject("ServiceHooks");
    hooks.AddComponent<SendLoadedLvlName>();
    hooks.AddComponent<AdMobInterstitial>();
    hooks.AddComponent<AdMobBotBanner>();
}

void WriteAdsSummary(Engine& engine, nlohmann::json& summary) {
    const auto origin = engine.GetRemoteConfig().LastOrigin();
    const RemoteConfigCtrl* remote = RemoteConfigCtrl::Instance;
    // An engine without the game's scenes (a test's) reports the adverts as they stand before any request.
    AdServices& adverts = AdServices::Install(engine);
    const VideoAdNetwork& video = adverts.Video();
    nlohmann::json ads;
    ads["origin"] = origin ? ConfigOriginName(*origin) : "none";
    ads["allowAdmob"] = remote != nullptr && remote->AllowAdmob();
    ads["allowBannerInGame"] = remote != nullptr && remote->AllowBannerInGame();
    ads["allowAllInterstitials"] = remote != nullptr && remote->AllowAllInterstitials();
    ads["fetches"] = engine.GetRemoteConfig().FetchesStarted();
    ads["bannerShown"] = video.BannerShown();
    ads["interstitials"] = {{"video", video.Shown()}, {"display", adverts.Display().Shown()}};
    ads["lastVideoResult"] = video.LastResult();
    ads["advertUp"] = adverts.Presenter().CardUp();
    summary["ads"] = std::move(ads);
}

}  // namespace dunk
