/*
 * Forwards a release over the area to the controller by operation name, so StartTutor's type isn't
 * needed here.
 */
#include "tutorial/StopTutorBtb.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace dunk {

void StopTutorBtb::OnPointerRelease() {
    if (!isBtnOver) return;
    Engine& engine = GetEngine();
    engine.GetLog().Info("isBtnPressedOff");
    if (GameObject* controller = engine.Find("GameController")) controller->Request("StopTutorial");
}

}  // namespace dunk
