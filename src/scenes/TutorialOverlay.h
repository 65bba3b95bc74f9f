#pragma once
// The first-shot tutorial's overlay in the game scenes, under the overlay root: a dimmed screen that takes
// every tap (so nothing under it is pressed while the game stands still), a hint, the hand that shows the
// flick from the waiting ball up to the hoop, and the close area "TutorCloseArea". All start hidden; the
// StartTutor on `controller` is given the overlay and the close area.
namespace dunk {

class Engine;
class GameObject;

struct TutorialObjects {
    GameObject* overlay = nullptr;    // "TutorPanel", carries TutorExecution and HandMoveTutorController
    GameObject* closeArea = nullptr;  // "TutorCloseArea", carries StopTutorBtb, under the overlay
};

TutorialObjects BuildTutorialOverlay(Engine& engine, GameObject& overlayRoot, GameObject& controller);

}  // namespace dunk
