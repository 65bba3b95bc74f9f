#pragma once
// The aiming math of the autoplay bot: the flick shot's launch rule, and that rule turned around.
//
// A flick releases the pointer at a screen point; the game projects it 4.5 units in front of the main
// camera, clamps it (height above 1.35 becomes 1.45, below −0.7 becomes −0.7; x to [−1, 1]) and launches
// the ball at 50° towards it, with the speed s = √((d + h / tan a) · g / sin 2a) for the horizontal
// distance d and height h of the release point above the ball. That arc does not in general pass through
// the release point, so to throw through a target the bot needs the other direction: the speed whose 50°
// arc passes through the target, then the release point on the 4.5-unit plane that asks for that speed.
// World units (metres), seconds, degrees; gravity is the length of the world's gravity vector (9.81).
#include "platform/core/Math.h"

namespace dunk {

class Camera;

class ShotSolver {
public:
    static constexpr float kRiseAngle = 50.0f;     // degrees
    static constexpr float kReleaseDepth = 4.5f;   // units in front of the camera

    // The release point's clamps (the flick shot's own).
    static Vec3 ClampRelease(Vec3 release);
    // The screen point projected onto the release plane and clamped: where the game aims.
    static Vec3 ReleaseFromScreen(const Camera& camera, const Vec2& screen);
    // The launch velocity from `ball` for `release` (the flick shot's own rule); zero when no real speed
    // exists (a flick downwards) or the release has no horizontal distance.
    static Vec3 LaunchVelocity(const Vec3& ball, const Vec3& release, float angleDegrees, float gravity);

    // Where a ball launched from `ball` with `velocity` is after `seconds` (no air, no bounces).
    static Vec3 PositionAt(const Vec3& ball, const Vec3& velocity, float gravity, float seconds);
    // Seconds until the arc reaches the horizontal distance of `target`; < 0 when it never does.
    static float FlightTime(const Vec3& ball, const Vec3& velocity, const Vec3& target);
    // The speed whose arc at `angleDegrees` passes through `target`; false when none does (too steep).
    static bool SpeedThrough(const Vec3& ball, const Vec3& target, float angleDegrees, float gravity,
                             float& speed);

    // The screen point whose release throws the ball from `ball` through `target`; false when the release
    // point would fall outside the clamps (the game would aim elsewhere) or no arc reaches the target.
    static bool AimAt(const Camera& camera, const Vec3& ball, const Vec3& target, float gravity, Vec2& screen);
};

}  // namespace dunk
