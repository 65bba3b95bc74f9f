#pragma once
// Ends the intro of a game scene, on "GameController": 3.3 s of game time after the start it hides the
// first fade screen, switches from the intro camera to the game camera and shows the second fade screen.
// A press during those 3.3 s of level 1 switches the cameras at once (the fade screens carry on). The
// scene starts with the intro camera active and the game camera inactive.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class LevelsController;

class StartCameraMoveController : public ComponentOf<StartCameraMoveController> {
public:
    static constexpr float kIntroSeconds = 3.3f;  // the game camera takes over this long after the start

    Handle<GameObject> fadeStartScreen1;  // scene: overlay shown during the intro
    Handle<GameObject> fadeStartScreen2;  // scene: overlay shown when the game camera takes over
    Handle<GameObject> movingCam;         // scene: the intro camera
    Handle<GameObject> mainCam;           // scene: the game camera
    Handle<LevelsController> levelsController;  // found at start
    double startLvlTime = 0.0;            // game seconds when the component started
    bool isUsedAbortStartAnim = false;    // the skip of the intro has been used

    void Start() override;
    void Update() override;

    void SetOffScreen1();
    // Bound in the scene to the end of the second fade screen.
    void SetOffScreen2();

    static constexpr OperationEntry<StartCameraMoveController> kOperations[] = {
        {"SetOffScreen1", &StartCameraMoveController::SetOffScreen1},
        {"SetOffScreen2", &StartCameraMoveController::SetOffScreen2},
    };
    static void Describe(TypeBuilder<StartCameraMoveController>& t) { t.Name("StartCameraMoveController"); }
};

}  // namespace dunk
