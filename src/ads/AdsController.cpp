/*
 * Decides which advert is shown, and when, on top of the video and display networks that Start()
 * prepares. BannerShow() and ShowInterstitial() ask RemoteConfigCtrl first and do nothing while it
 * is absent. The way back to the main menu goes through an advert when one can be shown, and the
 * scene is then loaded from the callback at the advert's end. bannerRun_ tells the current banner
 * sequence from stale ones.
 */
#include "ads/AdsController.h"

#include "ads/AdServices.h"
#include "ads/DisplayAdNetwork.h"
#include "ads/RemoteConfigCtrl.h"
#include "game/GameMode.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace dunk {

// A copy still runs the rest of this method after asking for its own destruction. Start() and
// OnDestroyed() compare with Instance, so that it neither sets up the networks nor clears the
// pointer to the kept one.
void AdsController::Created() {
    Engine& engine = GetEngine();
    if (Instance == nullptr) {
        Instance = this;
    } else if (Instance != this) {
        engine.Destroy(Object());
    }
    engine.KeepAcrossLoads(Object());
    const ServiceConfig& services = engine.Services();
    gameId = services.videoGameId;
    APP_ID = services.displayAppId;
    INTERSTISIALS_ID = services.displayInterstitialId;
}

void AdsController::Start() {
    if (Instance != this) return;  // a copy on its way out
    Engine& engine = GetEngine();
    VideoAdNetwork& video = AdServices::Of(engine).Video();
    if (video.IsSupported()) video.Initialize(gameId, /*testMode=*/false);
    DisplayAdNetwork& display = AdServices::Of(engine).Display();
    display.Initialize(APP_ID);
    // Must come before LoadInterstitial(), which the display network ignores until an interstitial
    // has been created.
    display.CreateInterstitial(INTERSTISIALS_ID);
    interstitial = true;
    LoadInterstitial();
}

void AdsController::OnDestroyed() {
    // The listener holds `this`, so it must not outlive the component. Subscription ids start at
    // 1, which leaves 0 to mean none.
    if (closedSubscription_ != 0) AdServices::Of(GetEngine()).Display().UnsubscribeClosed(closedSubscription_);
    closedSubscription_ = 0;
    if (Instance == this) Instance = nullptr;
}

void AdsController::LoadInterstitial() {
    GetEngine().GetLog().Info("InterstitialLoad");
    AdServices::Of(GetEngine()).Display().LoadInterstitial();
}

void AdsController::LoadInterstitial(float delay) { StartSequence(LoadInterstitialAfter(delay)); }

Sequence AdsController::LoadInterstitialAfter(float delay) {
    co_await Wait{delay};
    LoadInterstitial();
}

void AdsController::BannerShow() {
    Log& log = GetEngine().GetLog();
    const RemoteConfigCtrl* remote = RemoteConfigCtrl::Instance;
    if (remote == nullptr || !remote->AllowBannerInGame()) {
        log.Info("Show banner is not allowed from remote ctrl");
        return;
    }
    log.Info("Show banner");
    // The new number makes an older sequence stale: with run 1 waiting, a second call raises
    // bannerRun_ to 2, and run 1 returns at its next wake-up.
    StartSequence(ShowBannerWhenInitialized(++bannerRun_));
}

Sequence AdsController::ShowBannerWhenInitialized(uint64_t run) {
    bannerWaiting_ = true;
    VideoAdNetwork& video = AdServices::Of(GetEngine()).Video();
    while (!video.IsInitialized()) {
        co_await Wait{kBannerPoll};
        // Leaves bannerWaiting_ alone: by now BannerHide() or the newer sequence has set it.
        if (run != bannerRun_) co_return;  // stopped by BannerHide, or overtaken by a newer sequence
    }
    bannerWaiting_ = false;
    video.SetBannerPosition(VideoAdNetwork::BannerPosition::BottomCenter);
    video.ShowBanner(placementId);
}

void AdsController::BannerHide() {
    GetEngine().GetLog().Info("Hide banner");
    ++bannerRun_;
    bannerWaiting_ = false;
    AdServices::Of(GetEngine()).Video().HideBanner();
}

void AdsController::ShowInterstitial() {
    Engine& engine = GetEngine();
    Log& log = engine.GetLog();
    const RemoteConfigCtrl* remote = RemoteConfigCtrl::Instance;
    if (remote == nullptr || !remote->AllowAllInterstitials()) {
        log.Info("Interstitials are not allowed");
        return;
    }
    log.Info("InterstitialShow");
    VideoAdNetwork& video = AdServices::Of(engine).Video();
    if (video.IsReady()) {
        video.Show(nullptr);
        return;
    }
    DisplayAdNetwork& display = AdServices::Of(engine).Display();
    if (remote->AllowAdmob() && display.IsLoaded()) {
        display.Show();
        // Show() has emptied the slot, so this later load is not ignored. A video shown above
        // leaves a loaded display advert in place and needs no reload.
        LoadInterstitial(delayLoadTime);
    }
}

void AdsController::BackToMainMenuWithAds() {
    Engine& engine = GetEngine();
    VideoAdNetwork& video = AdServices::Of(engine).Video();
    if (video.IsReady()) {
        video.Show([this](VideoAdNetwork::ShowResult result) { HandleShowResult1(result); });
        return;
    }
    const RemoteConfigCtrl* remote = RemoteConfigCtrl::Instance;
    DisplayAdNetwork& display = AdServices::Of(engine).Display();
    // ShowInterstitial() checks the same conditions again below. If one failed there, it would
    // return without a card, no close would follow and the menu would not be loaded.
    if (remote == nullptr || !remote->AllowAdmob() || !remote->AllowAllInterstitials() || !display.IsLoaded()) {
        engine.LoadScene(scene_names::kMainMenu);
        return;
    }
    if (closedSubscription_ == 0) {
        closedSubscription_ = display.SubscribeClosed([this] { OnInterstitialClosedLoadMainManu(); });
    }
    ShowInterstitial();
}

// The three results differ only in what is logged; each one leads to the main menu.
void AdsController::HandleShowResult1(VideoAdNetwork::ShowResult result) {
    Engine& engine = GetEngine();
    switch (result) {
        case VideoAdNetwork::ShowResult::Failed:
            engine.GetLog().Error("The ad failed to show.");
            engine.LoadScene(scene_names::kMainMenu);
            return;
        case VideoAdNetwork::ShowResult::Skipped:
            engine.GetLog().Info("The ad has been skipped before reaching the end.");
            engine.LoadScene(scene_names::kMainMenu);
            return;
        case VideoAdNetwork::ShowResult::Finished:
            engine.GetLog().Info("The ad has been successfully shown.");
            engine.LoadScene(scene_names::kMainMenu);
            return;
    }
    // Any other value leaves the player where they are.
}

// Good for one close only: left subscribed, it would send the player to the main menu when an
// interstitial shown during play is closed.
void AdsController::OnInterstitialClosedLoadMainManu() {
    if (closedSubscription_ != 0) AdServices::Of(GetEngine()).Display().UnsubscribeClosed(closedSubscription_);
    closedSubscription_ = 0;
    GetEngine().LoadScene(scene_names::kMainMenu);
}

}  // namespace dunk
