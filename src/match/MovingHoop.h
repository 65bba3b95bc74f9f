#pragma once
// The moving hoop as the level judgement knows it: at each completed level NextLvl calls Reset() and then
// Stop() on the one the controller object carries (MoveRing implements it), so the hoop is back at rest
// for the next level. Declared here so that the judgement needs nothing of the hoop's subsystem.
#include "platform/core/Component.h"

namespace dunk {

class MovingHoop : public Component {
public:
    // Puts the hoop back at its rest position with its motion set up for the next level's first leg.
    virtual void Reset() = 0;
    // Switches the motion off; the hoop stays where it stands.
    virtual void Stop() = 0;
};

}  // namespace dunk
