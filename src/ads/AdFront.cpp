#include "ads/AdFront.h"

namespace dunk {

// No ad front exists yet: every request is skipped, exactly as for a missing instance.
bool AdFront::BannerShow() { return false; }
bool AdFront::BannerHide() { return false; }
bool AdFront::ShowInterstitial() { return false; }

}  // namespace dunk
