#include "app/ShotSolver.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/scene/Camera.h"
#include "shooting/ImpulseAndAngleController.h"

namespace dunk {

namespace {
constexpr float kDegToRad = 0.017453292f;
}  // namespace

// The game's own rules, so the bot can never aim by a different one.
Vec3 ShotSolver::ClampRelease(Vec3 p) { return ImpulseAndAngleController::ClampReleasePoint(p); }

Vec3 ShotSolver::ReleaseFromScreen(const Camera& camera, const Vec2& screen) {
    return ClampRelease(camera.ScreenToWorldPoint(Vec3(screen.x, screen.y, kReleaseDepth)));
}

Vec3 ShotSolver::LaunchVelocity(const Vec3& ball, const Vec3& release, float angleDegrees, float gravity) {
    return ImpulseAndAngleController::BallisticVelocity(ball, release, angleDegrees, gravity);
}

Vec3 ShotSolver::PositionAt(const Vec3& ball, const Vec3& velocity, float gravity, float t) {
    return ball + velocity * t + Vec3(0.0f, -0.5f * gravity * t * t, 0.0f);
}

float ShotSolver::FlightTime(const Vec3& ball, const Vec3& velocity, const Vec3& target) {
    const float dx = target.x - ball.x, dz = target.z - ball.z;
    const float horizontalSpeed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    if (horizontalSpeed < 1e-5f) return -1.0f;
    // Only the part of the way that the throw covers towards the target counts.
    const float along = (dx * velocity.x + dz * velocity.z) / horizontalSpeed;
    return along > 0.0f ? along / horizontalSpeed : -1.0f;
}

bool ShotSolver::SpeedThrough(const Vec3& ball, const Vec3& target, float angleDegrees, float gravity, float& speed) {
    const float dx = target.x - ball.x, dz = target.z - ball.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    const float h = target.y - ball.y;
    const float a = angleDegrees * kDegToRad;
    const float c = std::cos(a);
    // h = d tan a − g d² / (2 s² cos² a), solved for s.
    const float rise = d * std::tan(a) - h;
    if (d < 1e-4f || rise <= 1e-5f) return false;
    speed = std::sqrt(gravity * d * d / (2.0f * c * c * rise));
    return true;
}

bool ShotSolver::AimAt(const Camera& camera, const Vec3& ball, const Vec3& target, float gravity, Vec2& screen) {
    float s = 0.0f;
    if (!SpeedThrough(ball, target, kRiseAngle, gravity, s)) return false;
    const float a = kRiseAngle * kDegToRad;
    // The launch rule asks for d + h / tan a = s² sin 2a / g ...
    const float k = s * s * std::sin(2.0f * a) / gravity;
    // ... of a release point B + λ·e + μ·up that lies on the release plane, (X − C)·f = depth, where e is
    // the horizontal way from the ball to the target. Two linear equations in λ (= d) and μ (= h).
    Vec3 e(target.x - ball.x, 0.0f, target.z - ball.z);
    e = glm::normalize(e);
    const Transform& t = camera.Object().GetTransform();
    const Vec3 f = t.Forward();
    const float a11 = glm::dot(e, f), a12 = f.y;
    const float b1 = kReleaseDepth - glm::dot(ball - t.Position(), f);
    const float a22 = 1.0f / std::tan(a);
    const float det = a11 * a22 - a12;
    if (std::fabs(det) < 1e-6f) return false;
    const float lambda = (b1 * a22 - a12 * k) / det;
    const float mu = (a11 * k - b1) / det;
    if (lambda <= 1e-3f) return false;
    const Vec3 release = ball + e * lambda + Vec3(0.0f, mu, 0.0f);
    if (!NearlyEqual(ClampRelease(release), release)) return false;
    const Vec3 p = camera.WorldToScreenPoint(release);
    if (p.z <= 0.0f) return false;
    screen = Vec2(p.x, p.y);
    return true;
}

}  // namespace dunk
