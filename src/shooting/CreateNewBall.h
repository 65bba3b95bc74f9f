#pragma once
// The ball supply's first-ball maker on "GameController". Only the reference to the shot zone's controller
// exists so far, which the next-level button uses to clear the zone's flags; for now the scene sets it.
// Making the first ball of the scene once the clock runs comes with the ball supply and is not built yet.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "shooting/ShotTriggerController.h"

namespace dunk {

class CreateNewBall : public ComponentOf<CreateNewBall> {
public:
    Handle<ShotTriggerController> shotTriggerController;

    static void Describe(TypeBuilder<CreateNewBall>& t) { t.Name("CreateNewBall"); }
};

}  // namespace dunk
