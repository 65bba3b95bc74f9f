#include "shooting/CreateNewBall.h"

#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "shooting/ImpulseAndAngleController.h"

namespace dunk {

void CreateNewBall::Start() {
    impulseAndAngleController = mainCam ? mainCam->GetComponent<ImpulseAndAngleController>() : nullptr;
    timeCounter = GetComponent<TimeCounter>();
    // The zone's own controller replaces whatever the scene set; without a zone object the scene's stays.
    if (ballShotZone) shotTriggerController = ballShotZone->GetComponent<ShotTriggerController>();
    if (!timeCounter || !shotTriggerController) {
        GetEngine().GetLog().Error("CreateNewBall: no TimeCounter on its object or no shot zone; no balls");
    }
    if (!ballPrefab) GetEngine().GetLog().Error("CreateNewBall: no ball template set; no balls");
}

void CreateNewBall::Init() {
    if (isInitCompl) return;
    if (MakeBall(Turn::Upright) != nullptr) isInitCompl = true;
}

GameObject* CreateNewBall::MakeBall(Turn turn) {
    const TimeCounter* clock = timeCounter.Get();
    ShotTriggerController* zone = shotTriggerController.Get();
    if (clock == nullptr || zone == nullptr || !ballPrefab) return nullptr;
    // Between levels the clock is stopped: a ball scheduled then belongs to a level that is over.
    if (!clock->startLvlTimeCount || zone->ballInShotZone || zone->ballStayInShotZone) return nullptr;
    Quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (turn == Turn::Random) {
        Random& random = GetEngine().GetRandom();
        const float x = random.Range(0.0f, 90.0f);
        const float y = random.Range(0.0f, 90.0f);
        const float z = random.Range(0.0f, 90.0f);
        rotation = EulerDegrees(x, y, z);
    }
    GameObject& ball = GetEngine().Instantiate(*ballPrefab, bornPos, rotation);
    // Born inside the zone: occupied from now on, so nothing else makes a ball before the next physics
    // step reports this one there.
    zone->ballInShotZone = true;
    return &ball;
}

}  // namespace dunk
