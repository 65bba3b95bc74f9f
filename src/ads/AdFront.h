#pragma once
// Where the game asks the ad front (the single `AdsController` kept across scene loads) for a banner or an
// interstitial. Each request is skipped when no ad front exists, and the caller goes on unchanged: the
// game works without adverts.
namespace dunk {

class AdFront {
public:
    // Each returns whether an ad front took the request.
    static bool BannerShow();
    static bool BannerHide();
    static bool ShowInterstitial();
    // Leaves for the main menu, with an interstitial first when one can be shown.
    static bool BackToMainMenuWithAds();
};

}  // namespace dunk
