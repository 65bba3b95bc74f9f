/*
 * Passes the other-game address to the platform's URL opener and keeps no state.
 */
#include "menu/GoToGamePageBtn.h"

#include "menu/OutsideAddresses.h"
#include "platform/Engine.h"
#include "platform/Os.h"

namespace dunk {

void GoToGamePageBtn::GoToGamePage() { GetEngine().GetOs().OpenUrl(OutsideAddresses::kOtherGame); }

}  // namespace dunk
