/*
 * Hands the build-time privacy address to the system layer as soon as it is called.
 */
#include "menu/PrivacyPolicyBtn.h"

#include "menu/OutsideAddresses.h"
#include "platform/Engine.h"
#include "platform/Os.h"

namespace dunk {

void PrivacyPolicyBtn::GoToPolicyPage() { GetEngine().GetOs().OpenUrl(OutsideAddresses::kPrivacyPolicy); }

}  // namespace dunk
