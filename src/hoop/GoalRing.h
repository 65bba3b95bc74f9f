#pragma once
// The goal celebration's switch on "GameController". Only its request flag exists so far: a ball that
// drops through the ring raises `startGoalRing`. The celebration that answers it (the 2- and 3-point
// labels, the ring effect and the camera shake) is not built yet, so for now the request waits.
#include "platform/core/Component.h"

namespace dunk {

class GoalRing : public ComponentOf<GoalRing> {
public:
    bool startGoalRing = false;  // a basket waits to be celebrated

    static void Describe(TypeBuilder<GoalRing>& t) { t.Name("GoalRing"); }
};

}  // namespace dunk
