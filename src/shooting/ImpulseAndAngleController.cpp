#include "shooting/ImpulseAndAngleController.h"

#include <cmath>
#include <limits>

#include "match/PauseController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "shooting/IsBallInShotTrigger.h"

namespace dunk {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kNoLength = 0.00001f;
const Vec3 kSpin{-1.0f, 0.0f, 0.0f};  // torque impulse about the ball's own axes
}  // namespace

void ImpulseAndAngleController::Start() {
    pauseController = gameController ? gameController->GetComponent<PauseController>() : nullptr;
    if (!pauseController) {
        GetEngine().GetLog().Error("ImpulseAndAngleController: no PauseController on gameController; throws ignore pauses");
    }
}

void ImpulseAndAngleController::Update() {
    if (const PauseController* pause = pauseController.Get(); pause != nullptr && pause->pauseOn) return;
    // The picked ball went away before its throw (a level ended while the finger held it): drop the pick.
    if (isItBall && !hit.rigidBody) {
        isItBall = false;
        isShootStarting = false;
    }
    GetShootDirection();
    ShootBall();
}

Vec3 ImpulseAndAngleController::ClampReleasePoint(Vec3 p) {
    if (p.y > kHighClampAbove) {
        p.y = kHighClampTo;
    } else if (p.y < kLowClamp) {
        p.y = kLowClamp;
    }
    if (p.x < -kSideClamp) {
        p.x = -kSideClamp;
    } else if (p.x > kSideClamp) {
        p.x = kSideClamp;
    }
    return p;
}

void ImpulseAndAngleController::GetShootDirection() {
    const Camera* camera = GetEngine().MainCamera();
    if (camera == nullptr) return;
    const Vec2 pointer = GetEngine().GetInput().PointerPosition();
    mousePos = Vec3(pointer.x, pointer.y, 0.0f);
    posFingerUp = ClampReleasePoint(camera->ScreenToWorldPoint(Vec3(mousePos.x, mousePos.y, kReleaseDepth)));
}

void ImpulseAndAngleController::IsItBall() {
    GameObject* object = hit.object.Get();
    if (object == nullptr) return;
    if (object->CompareTag("Ball") && !isItBall) {
        const IsBallInShotTrigger* flag = object->GetComponent<IsBallInShotTrigger>();
        if (flag != nullptr && flag->ballInShotZone) isItBall = true;
    } else if (object->CompareTag("Exterior")) {
        isItBall = false;
    }
}

std::optional<RaycastHit> ImpulseAndAngleController::PressHit(Vec2 at, Ray& ray) {
    Engine& engine = GetEngine();
    const Camera* camera = engine.MainCamera();
    if (camera == nullptr) return std::nullopt;
    ray = camera->ScreenPointToRay(at);
    const Ray fromCamera{camera->Object().GetTransform().Position(), ray.direction};
    return engine.GetPhysics().Raycast(fromCamera, std::numeric_limits<float>::infinity());
}

void ImpulseAndAngleController::Pick(const Ray& ray, const RaycastHit& found) {
    rayDir = ray;
    hit = found;
    IsItBall();
    if (isItBall) {
        if (GameObject* object = hit.object.Get()) touchedBallPos = object->GetTransform().Position();
    }
    isShootStarting = false;
    // One aim at a time, timed from this press: an earlier press's timer (a finger resting elsewhere, a
    // press on the floor just before) would otherwise throw this flick early.
    Cancel("StopAiming");
    Schedule("StopAiming", kAimSeconds);
}

bool ImpulseAndAngleController::IsWaitingBall(const RaycastHit& found) {
    const GameObject* object = found.object.Get();
    if (object == nullptr || !object->CompareTag("Ball")) return false;
    const IsBallInShotTrigger* flag = object->GetComponent<IsBallInShotTrigger>();
    return flag != nullptr && flag->ballInShotZone;
}

void ImpulseAndAngleController::ShootBall() {
    Engine& engine = GetEngine();
    Input& input = engine.GetInput();

    if (input.PointerPressed()) {
        Ray ray;
        // A press that hits nothing leaves every flag, the last hit and the schedule as they were.
        if (const std::optional<RaycastHit> found = PressHit(input.PointerPosition(), ray)) Pick(ray, *found);
    }
    if (!isItBall) {
        // Another finger (the pointer's is resting elsewhere, or went down in the same frame) pressed on
        // the waiting ball: that finger flicks. Other fingers' presses elsewhere change nothing.
        for (size_t i = 0; i < input.OtherPressCount(); ++i) {
            const TouchPress press = input.OtherPress(i);
            Ray ray;
            const std::optional<RaycastHit> found = PressHit(press.position, ray);
            if (!found || !IsWaitingBall(*found)) continue;
            input.Follow(press);
            Pick(ray, *found);
            break;
        }
    }

    if (input.PointerReleased()) {
        if (!isItBall) return;
        isShootStarting = true;
        GetShootDirection();
    }

    if (isItBall && isShootStarting) {
        if (RigidBody* body = hit.rigidBody.Get()) {
            // Launch, not a plain velocity: the fixed-step integrator would drop the ball below the arc.
            body->Launch(BallisticVel(riseAngle));
            body->AddRelativeTorqueImpulse(kSpin);
            body->SetUseGravity(true);
            if (Animator* idle = body->GetComponent<Animator>()) idle->SetEnabled(false);
        }
        isItBall = false;
        isShootStarting = false;
    }
}

Vec3 ImpulseAndAngleController::BallisticVelocity(const Vec3& ball, const Vec3& release, float angle, float g) {
    Vec3 d = release - ball;
    const float h = d.y;
    d.y = 0.0f;
    const float distance = glm::length(d);
    const float a = angle * kDegreesToRadians;
    d.y = distance * std::tan(a);
    const float length = glm::length(d);
    if (!(length > kNoLength)) return Vec3(0.0f);
    const float underRoot = (distance + h / std::tan(a)) * g / std::sin(2.0f * a);
    // A release far below the ball has no real speed: the ball gets none and falls once gravity is on.
    if (!(underRoot >= 0.0f) || !std::isfinite(underRoot)) return Vec3(0.0f);
    return std::sqrt(underRoot) * (d / length);
}

Vec3 ImpulseAndAngleController::BallisticVel(float angle) const {
    const float g = glm::length(GetEngine().GetPhysics().Gravity());
    return BallisticVelocity(touchedBallPos, posFingerUp, angle, g);
}

void ImpulseAndAngleController::StopAiming() {
    isShootStarting = true;
    GetShootDirection();
}

}  // namespace dunk
