#include "shooting/CreateNewBall.h"

#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "shooting/ImpulseAndAngleController.h"

namespace dunk {

void CreateNewBall::Start() {
    impulseAndAngleController = mainCam ? mainCam->GetComponent<ImpulseAndAngleController>() : nullptr;
    bornPos = Vec3(-1.0f, 0.47f, -1.9f);
    timeCounter = GetComponent<TimeCounter>();
    // The zone's own controller replaces whatever the scene set; without a zone object the scene's stays.
    if (ballShotZone) shotTriggerController = ballShotZone->GetComponent<ShotTriggerController>();
    if (!timeCounter || !shotTriggerController) {
        GetEngine().GetLog().Error("CreateNewBall: no TimeCounter on its object or no shot zone; no first ball");
    }
}

void CreateNewBall::Init() {
    if (isInitCompl) return;
    const TimeCounter* clock = timeCounter.Get();
    const ShotTriggerController* zone = shotTriggerController.Get();
    if (clock == nullptr || zone == nullptr) return;
    if (!clock->startLvlTimeCount || zone->ballInShotZone || zone->ballStayInShotZone) return;
    if (!ballPrefab) {
        GetEngine().GetLog().Error("CreateNewBall: no ball template set; no first ball");
        isInitCompl = true;
        return;
    }
    GetEngine().Instantiate(*ballPrefab, bornPos, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    isInitCompl = true;
}

}  // namespace dunk
