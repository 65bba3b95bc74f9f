/*
 * Passes each request to the method of the same name on AdsController::Instance when that is set.
 * True says only that the request was handed over, not that an advert appeared.
 */
#include "ads/AdFront.h"

#include "ads/AdsController.h"

namespace dunk {

bool AdFront::BannerShow() {
    if (AdsController::Instance == nullptr) return false;
    AdsController::Instance->BannerShow();
    return true;
}

bool AdFront::BannerHide() {
    if (AdsController::Instance == nullptr) return false;
    AdsController::Instance->BannerHide();
    return true;
}

bool AdFront::ShowInterstitial() {
    if (AdsController::Instance == nullptr) return false;
    AdsController::Instance->ShowInterstitial();
    return true;
}

bool AdFront::BackToMainMenuWithAds() {
    if (AdsController::Instance == nullptr) return false;
    AdsController::Instance->BackToMainMenuWithAds();
    return true;
}

}  // namespace dunk
