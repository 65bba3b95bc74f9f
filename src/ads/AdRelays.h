#pragma once
// The small advert components the scenes carry besides the ad front:
//   HideBanner        hides the banner when it starts (the main menu has one);
//   AdMobBotBanner    a placeholder of a store build, without behaviour;
//   AdMobInterstitial a relay that sends "LoadInterstitialAd" (and, when asked, "ShowInterstitialAd")
//                     to the object "_Controller". Nothing here answers them, so it shows no advert.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class HideBanner : public ComponentOf<HideBanner> {
public:
    void Start() override;
};

class AdMobBotBanner : public ComponentOf<AdMobBotBanner> {};

class AdMobInterstitial : public ComponentOf<AdMobInterstitial> {
public:
    Handle<GameObject> Reciver;
    std::string LoadInterstitialMethodName = "LoadInterstitialAd";
    std::string ShowInterstitialMethodName = "ShowInterstitialAd";
    bool startInterstBuild = true;
    bool showInterstitial = false;

    void Start() override;
    void FixedUpdate() override;

private:
    void LoadInterstitial();
    void ShowInterstitial();

public:
    static constexpr OperationEntry<AdMobInterstitial> kOperations[] = {
        {"ShowInterstitial", &AdMobInterstitial::ShowInterstitial},
    };
    static void Describe(TypeBuilder<AdMobInterstitial>& t) { t.Name("AdMobInterstitial"); }
};

}  // namespace dunk
