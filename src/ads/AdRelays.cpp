/*
 * Scene components that pass advert requests on: one hides the banner through AdFront as it
 * starts, the other looks up _Controller at its start and sends it requests by method name. Its
 * load and show flags are polled in FixedUpdate and cleared once served.
 */
#include "ads/AdRelays.h"

#include "ads/AdFront.h"
#include "game/GameMode.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace dunk {

void HideBanner::Start() { AdFront::BannerHide(); }

void AdMobInterstitial::Start() {
    Reciver = GetEngine().Find("_Controller");
    const GameObject* receiver = Reciver.Get();
    GetEngine().GetLog().Info("#1 recciver#1 name = " + (receiver != nullptr ? receiver->Name() : std::string()));
}

void AdMobInterstitial::FixedUpdate() {
    // One branch runs per step: with both flags set, loading happens in this step and the showing
    // is scheduled in the next, 0.7 seconds ahead.
    if (startInterstBuild) {
        LoadInterstitial();
        GetEngine().GetLog().Info("#2 Interstitial loaded");
        startInterstBuild = false;
    } else if (showInterstitial) {
        Schedule("ShowInterstitial", 0.7f);
        showInterstitial = false;
    } else if (GetEngine().ActiveScene() == scene_names::kMainMenu) {
        GetEngine().Destroy(Object());
        startInterstBuild = true;
    }
}

void AdMobInterstitial::LoadInterstitial() {
    GetEngine().GetLog().Info("INTERSTITIAL IS LOADED");
    if (GameObject* receiver = Reciver.Get()) receiver->Request(LoadInterstitialMethodName);  // no receiver: no error
}

void AdMobInterstitial::ShowInterstitial() {
    GetEngine().GetLog().Info("INTERSTITIAL SHOW");
    if (GameObject* receiver = Reciver.Get()) receiver->Request(ShowInterstitialMethodName);
}

}  // namespace dunk
