/*
 * Ends the intro by one of two routes to the same camera switch: the scheduled SetOffScreen1, or a
 * press that Update catches first, which cancels that operation so the switch is not made twice.
 */
#include "flow/StartCameraMoveController.h"

#include <cmath>

#include "match/LevelsController.h"
#include "platform/Engine.h"
#include "platform/ui/Ui.h"

namespace dunk {

namespace {
// Adding 0.5 rounds to the nearest microsecond: the float 3.3 lies just below 3.3, and plain
// truncation would give 3299999.
constexpr int64_t kIntroUs = static_cast<int64_t>(StartCameraMoveController::kIntroSeconds * 1e6 + 0.5);
}  // namespace

void StartCameraMoveController::Start() {
    levelsController = GetComponent<LevelsController>();
    Schedule("SetOffScreen1", kIntroSeconds);
    startLvlTime = GetEngine().GetTime().GameSeconds();
}

void StartCameraMoveController::SetOffScreen1() {
    Ui& ui = GetEngine().GetUi();
    ui.Hide(fadeStartScreen1.Get());
    if (GameObject* intro = movingCam.Get()) intro->SetActive(false);
    if (GameObject* game = mainCam.Get()) game->SetActive(true);
    ui.Show(fadeStartScreen2.Get());
}

void StartCameraMoveController::SetOffScreen2() { GetEngine().GetUi().Hide(fadeStartScreen2.Get()); }

void StartCameraMoveController::Update() {
    if (isUsedAbortStartAnim) return;
    // Without a LevelsController the skip stays available, as on level 1.
    if (levelsController && levelsController->currentLevel != 1) return;
    Engine& engine = GetEngine();
    if (!engine.GetInput().PointerPressed()) return;
    if (engine.GetTime().GameMicros() >= std::llround(startLvlTime * 1e6) + kIntroUs) return;
    Cancel("SetOffScreen1");
    if (GameObject* intro = movingCam.Get()) intro->SetActive(false);
    if (GameObject* game = mainCam.Get()) game->SetActive(true);
    isUsedAbortStartAnim = true;
}

}  // namespace dunk
