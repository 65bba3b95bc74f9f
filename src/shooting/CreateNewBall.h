#pragma once
// The first ball of a game scene, on "GameController": once the level clock runs and the shot zone is
// empty, one upright ball at `bornPos`. It acts once per scene; later balls come from the shot zone
// (ShotTriggerController) and, at a new level, from the next-level button.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "shooting/ShotTriggerController.h"

namespace dunk {

class ImpulseAndAngleController;
class TimeCounter;

class CreateNewBall : public ComponentOf<CreateNewBall> {
public:
    Handle<GameObject> mainCam;                    // set in the scene
    TemplateRef ballPrefab;                        // set in the scene: the ball template
    Handle<TimeCounter> timeCounter;               // found at start, on this object
    Vec3 bornPos{0.0f};                            // the spawn point, set at start
    Handle<GameObject> ballShotZone;               // set in the scene: the shot zone
    Handle<ShotTriggerController> shotTriggerController;  // found at start on ballShotZone
    bool isInitCompl = false;                      // the first ball has been made

    void Start() override;
    void Update() override { Init(); }
    void Init();

    static void Describe(TypeBuilder<CreateNewBall>& t) { t.Name("CreateNewBall"); }

private:
    Handle<ImpulseAndAngleController> impulseAndAngleController;  // found at start; looked up only
};

}  // namespace dunk
