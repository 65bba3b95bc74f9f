#pragma once
// The ball supply of a game scene, on "GameController", and the one place where balls are made
// (MakeBall): at the spawn point `bornPos`, only while the level clock runs and the shot zone is empty,
// so that work scheduled before a level ended (a throw in its last moments) cannot add a ball to the
// next level. Every frame it makes the level's first ball: once the clock runs and the zone is empty,
// one upright ball. The next-level button arms it again for each new level; later balls of a level come
// from the shot zone (ShotTriggerController), each time a ball leaves it.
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
    enum class Turn { Upright, Random };  // Random: Euler angles x, y, z each drawn from [0, 90] degrees

    Handle<GameObject> mainCam;                    // set in the scene
    TemplateRef ballPrefab;                        // set in the scene: the ball template
    Handle<TimeCounter> timeCounter;               // found at start, on this object
    Vec3 bornPos{0.0f};                            // set in the scene: the spawn point, world, inside the zone
    Handle<GameObject> ballShotZone;               // set in the scene: the shot zone
    Handle<ShotTriggerController> shotTriggerController;  // found at start on ballShotZone
    bool isInitCompl = false;                      // this level's first ball has been made

    void Start() override;
    void Update() override { Init(); }
    void Init();

    // A ball at `bornPos`, or nullptr when the level clock is stopped, a ball is in the zone or the scene
    // lacks a part. The new ball counts as in the zone at once, before the physics reports it there.
    GameObject* MakeBall(Turn turn);

    static void Describe(TypeBuilder<CreateNewBall>& t) { t.Name("CreateNewBall"); }

private:
    Handle<ImpulseAndAngleController> impulseAndAngleController;  // found at start; looked up only
};

}  // namespace dunk
