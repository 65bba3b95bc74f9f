/*
 * Answers position queries against the live scene: a scan of the live components finds the ball,
 * and the camera or the canvas turns a place into pixels. The two point queries write their output
 * only on success, so the caller's value survives a false.
 */
#include "app/ScreenTargets.h"

#include "platform/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Ui.h"
#include "shooting/IsBallInShotTrigger.h"

namespace dunk {

GameObject* ScreenTargets::WaitingBall(Engine& engine) {
    GameObject* newest = nullptr;
    for (Component* c : engine.LiveComponents()) {
        auto* flag = ComponentCast<IsBallInShotTrigger>(c);
        if (flag == nullptr || !flag->ballInShotZone) continue;
        GameObject& ball = flag->Object();
        if (ball.DestroyPending() || !ball.ActiveInHierarchy() || !ball.CompareTag("Ball")) continue;
        // Gravity switched on marks a thrown ball; one without a rigid body still counts as
        // waiting.
        if (const RigidBody* body = ball.GetComponent<RigidBody>(); body != nullptr && body->UseGravity()) continue;
        newest = &ball;
    }
    return newest;
}

bool ScreenTargets::WorldToScreen(Engine& engine, const Vec3& world, Vec2& screen) {
    const Camera* camera = engine.MainCamera();
    if (camera == nullptr) return false;
    const Vec3 p = camera->WorldToScreenPoint(world);
    // Points between the camera and its near plane are refused too.
    if (p.z <= camera->nearClip) return false;
    screen = Vec2(p.x, p.y);
    return true;
}

bool ScreenTargets::OverlayCentre(Engine& engine, const GameObject& object, Vec2& screen) {
    Vec2 centre, size;
    if (!engine.GetUi().CanvasRect(object, centre, size)) return false;
    screen = engine.GetUi().CanvasToScreen(centre);
    return true;
}

}  // namespace dunk
