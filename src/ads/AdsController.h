#pragma once
// The ad front: the one entry point for adverts, kept across scene loads (one instance; a copy made by a
// later load destroys its own object). At its start it sets up the video network (when supported) and
// the display network and loads the display interstitial. It shows a banner during play and an
// interstitial when the level judgement asks, preferring the video network, and every request obeys the
// remote switches of RemoteConfigCtrl. Callers go through AdFront, which skips requests without an
// instance.
//
// Timed sequences (scaled game time): the banner sequence asks every kBannerPoll seconds until the video
// network is initialized, then shows the banner at the bottom centre; the reload sequence loads the next
// display interstitial delayLoadTime seconds after one was shown.
#include <cstdint>
#include <string>

#include "ads/VideoAdNetwork.h"
#include "platform/core/Component.h"

namespace dunk {

class AdsController : public ComponentOf<AdsController> {
public:
    static inline AdsController* Instance = nullptr;
    static constexpr float kBannerPoll = 0.5f;

    std::string gameId;                     // configuration value
    std::string placementId = "Banner";
    std::string APP_ID;                     // configuration value
    std::string INTERSTISIALS_ID;           // configuration value
    bool interstitial = false;              // the display interstitial has been created
    float delayLoadTime = 60.0f;            // seconds of game time

    void Created() override;
    void Start() override;
    void OnDestroyed() override;

    void LoadInterstitial();
    void LoadInterstitial(float delay);
    void BannerShow();
    void BannerHide();
    void ShowInterstitial();
    void BackToMainMenuWithAds();
    void HandleShowResult1(VideoAdNetwork::ShowResult result);
    void OnInterstitialClosedLoadMainManu();

    // Whether the banner sequence is still waiting for the video network.
    bool BannerWaiting() const { return bannerWaiting_; }

    static constexpr OperationEntry<AdsController> kOperations[] = {
        {"LoadInterstitial", static_cast<void (AdsController::*)()>(&AdsController::LoadInterstitial)},
        {"BannerShow", &AdsController::BannerShow},
        {"BannerHide", &AdsController::BannerHide},
        {"ShowInterstitial", &AdsController::ShowInterstitial},
        {"BackToMainMenuWithAds", &AdsController::BackToMainMenuWithAds},
    };
    static void Describe(TypeBuilder<AdsController>& t) { t.Name("AdsController"); }

private:
    Sequence ShowBannerWhenInitialized(uint64_t run);
    Sequence LoadInterstitialAfter(float delay);

    uint64_t bannerRun_ = 0;       // the banner sequence that may still show the banner
    bool bannerWaiting_ = false;
    uint64_t closedSubscription_ = 0;
};

}  // namespace dunk
