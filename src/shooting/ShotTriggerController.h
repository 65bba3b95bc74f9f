#pragma once
// The shot zone in front of the player, where the waiting ball sits. Only its two occupancy flags exist so
// far (the next-level button clears them so the zone counts as empty). Noticing balls entering, staying and
// leaving, and making the next ball, come with the ball supply and are not built yet.
#include "platform/core/Component.h"

namespace dunk {

class ShotTriggerController : public ComponentOf<ShotTriggerController> {
public:
    bool ballInShotZone = false;      // a ball has entered the zone and none has left since
    bool ballStayInShotZone = false;  // a ball was reported inside in a physics step since the last leave

    static void Describe(TypeBuilder<ShotTriggerController>& t) { t.Name("ShotTriggerController"); }
};

}  // namespace dunk
