#pragma once
// The shot zone in front of the player, a trigger around the spawn point where the waiting ball floats.
// It marks balls that enter it (so the flick shot may pick them) and, each time a ball leaves, asks the
// ball supply (CreateNewBall on `gameControllerGO`) for the next ball 0.2 s of game time later, turned by
// random angles, unless a ball is in the zone again by then or the level is over. The two zone flags are
// cleared by every leave and by the next-level button.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class CreateNewBall;

class ShotTriggerController : public ComponentOf<ShotTriggerController> {
public:
    static constexpr float kNextBallDelay = 0.2f;  // seconds of game time after a ball leaves

    bool ballInShotZone = false;      // a ball has entered the zone and none has left since
    bool ballStayInShotZone = false;  // a ball was reported inside in a physics step since the last leave
    Handle<GameObject> gameControllerGO;  // set in the scene

    void Start() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerStay(GameObject& other) override;
    void OnTriggerLeave(GameObject& other) override;

    void _CreateNewBall();
    void CreateBall();

    static constexpr OperationEntry<ShotTriggerController> kOperations[] = {
        {"CreateBall", &ShotTriggerController::CreateBall},
    };
    static void Describe(TypeBuilder<ShotTriggerController>& t) { t.Name("ShotTriggerController"); }

private:
    Handle<dunk::CreateNewBall> createNewBall;  // found at start: the maker of the balls
};

}  // namespace dunk
