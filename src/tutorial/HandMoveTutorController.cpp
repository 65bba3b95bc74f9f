/*
 * Polls the unscaled clock each frame and adds a hand to the panel when one is due.
 */
#include "tutorial/HandMoveTutorController.h"

#include "platform/Engine.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Ui.h"

namespace dunk {

void HandMoveTutorController::Update() {
    Engine& engine = GetEngine();
    const double now = engine.GetTime().UnscaledSeconds();
    if (now <= static_cast<double>(nextIterationTime) || !handPrefab || !handPanel) return;
    GameObject& hand = engine.GetUi().AddChild(*handPanel.Get(), *handPrefab);
    Transform& transform = hand.GetTransform();
    if (const TweenPosition* path = hand.GetComponent<TweenPosition>()) transform.SetLocalPosition(path->from);
    transform.SetLocalRotation(EulerDegrees(0.0f, 0.0f, kHandTurnDegrees));
    // Counted from now, so a late start brings one hand, not a burst: after one at 12 s the next
    // comes past 17 s.
    nextIterationTime = static_cast<float>(now) + delay;
}

}  // namespace dunk
