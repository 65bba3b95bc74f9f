#pragma once
// The shot zone in front of the player, a trigger around the spawn point where the waiting ball floats.
// It marks balls that enter it (so the flick shot may pick them) and, each time a ball leaves, makes the
// next ball 0.2 s of game time later at `bornPos`, turned by random angles, unless a ball is in the zone
// again by then. The two zone flags are cleared by every leave and by the next-level button.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace dunk {

class CreateNewBall;

class ShotTriggerController : public ComponentOf<ShotTriggerController> {
public:
    static constexpr float kNextBallDelay = 0.2f;  // seconds of game time after a ball leaves

    bool ballInShotZone = false;      // a ball has entered the zone and none has left since
    bool ballStayInShotZone = false;  // a ball was reported inside in a physics step since the last leave
    TemplateRef ballPrefab;           // set in the scene: the ball template
    Handle<GameObject> gameControllerGO;  // set in the scene

    void Start() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerStay(GameObject& other) override;
    void OnTriggerLeave(GameObject& other) override;

    void _CreateNewBall();
    void CreateBall();

    static void Describe(TypeBuilder<ShotTriggerController>& t) {
        t.Name("ShotTriggerController").Op("CreateBall", &ShotTriggerController::CreateBall);
    }

private:
    Vec3 bornPos{-1.0f, 0.47f, -1.9f};  // the spawn point, world
    Handle<dunk::CreateNewBall> createNewBall;  // found at start; looked up only
};

}  // namespace dunk
