/*
 * Compares the object's local position with the tween's end point each frame, then waits on the
 * unscaled clock before removing the object.
 */
#include "tutorial/HandMoveTutor.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Ui.h"

namespace dunk {

void HandMoveTutor::Start() { tp = GetComponent<TweenPosition>(); }

void HandMoveTutor::Update() {
    Engine& engine = GetEngine();
    curPos = Object().GetTransform().LocalPosition();
    const TweenPosition* path = tp.Get();
    // startAvailable lets this run once; otherwise each frame at the end point would push
    // destroyAt further away.
    if (path != nullptr && startAvailable && NearlyEqual(curPos, path->to)) {
        engine.GetLog().Info("DESTROY");
        destroyAt = engine.GetTime().UnscaledSeconds() + kRemoveAfter;
        startAvailable = false;
    }
    // A negative destroyAt means that no removal is due.
    if (destroyAt >= 0.0 && engine.GetTime().UnscaledSeconds() + 1e-9 >= destroyAt) DestroyHand();
}

void HandMoveTutor::DestroyHand() {
    destroyAt = -1.0;
    if (!Object().DestroyPending()) GetEngine().GetUi().DestroyObject(Object());
}

}  // namespace dunk
