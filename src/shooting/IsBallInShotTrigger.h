#pragma once
// A ball's own shot-zone flag: true while this ball is inside the shot zone, so the flick shot may pick it.
// Set and cleared by the zone's ShotTriggerController; lives as long as its ball.
#include "platform/core/Component.h"

namespace dunk {

class IsBallInShotTrigger : public ComponentOf<IsBallInShotTrigger> {
public:
    bool ballInShotZone = false;

    static void Describe(TypeBuilder<IsBallInShotTrigger>& t) { t.Name("IsBallInShotTrigger"); }
};

}  // namespace dunk
