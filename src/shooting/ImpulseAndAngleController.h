#pragma once
// The flick shot, on the main camera "MainCamera". A press on the ball waiting in the shot zone picks it;
// the point where the finger is lifted (or where it is 0.3 s of game time after the press; a later press
// restarts that time) is projected
// 4.5 world units in front of the camera, clamped, and the ball is launched at `riseAngle` degrees with the
// speed a ballistic arc under the world's gravity needs for that point, a small spin and gravity on.
// A press of another finger on the waiting ball, while the pointer's finger rests elsewhere, picks it just
// the same and that finger becomes the pointer (Input::Follow); other fingers never steer a flick.
// Nothing happens while the game is paused. The pick is a handle: a ball destroyed before its throw is
// never touched, and the pick is dropped so the next press can take a new ball.
// Units: world positions in metres, pointer positions in screen pixels (origin bottom left), angles in
// degrees, velocities in m/s.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsScene.h"

namespace dunk {

class PauseController;

class ImpulseAndAngleController : public ComponentOf<ImpulseAndAngleController> {
public:
    static constexpr float kReleaseDepth = 4.5f;   // distance of the release point in front of the camera
    static constexpr float kAimSeconds = 0.3f;     // a press longer than this throws by itself
    static constexpr float kHighClampAbove = 1.35f;
    static constexpr float kHighClampTo = 1.45f;   // a release above 1.35 is thrown at 1.45
    static constexpr float kLowClamp = -0.7f;
    static constexpr float kSideClamp = 1.0f;

    Handle<GameObject> gameController;        // set in the scene
    Handle<PauseController> pauseController;  // found at start
    Vec3 posFingerUp{0.0f};                   // release point, world
    Vec3 mousePos{0.0f};                      // pointer at the last refresh, screen pixels
    Vec3 touchedBallPos{0.0f};                // picked ball's position at the press, world
    bool isShootStarting = false;             // the aim is over: a throw is due
    RaycastHit hit;                           // what the ray of the last press hit
    Ray rayDir;                               // the ray through the pointer at the last press
    bool isItBall = false;                    // a ball is picked and waits to be thrown
    float riseAngle = 50.0f;                  // launch elevation, degrees

    void Start() override;
    void Update() override;

    void GetShootDirection();
    void ShootBall();
    void IsItBall();
    // Launch velocity from `touchedBallPos` through `posFingerUp` at `angle` degrees; the zero vector when
    // the two points share a vertical line or when no real speed exists (a release far below the ball).
    Vec3 BallisticVel(float angle) const;
    void StopAiming();

    // The release point for a world point under the pointer, clamped (height first, then sideways).
    static Vec3 ClampReleasePoint(Vec3 point);
    // The launch velocity from `ball` through `release` at `angle` degrees under gravity of length `g`.
    static Vec3 BallisticVelocity(const Vec3& ball, const Vec3& release, float angle, float g);

    static constexpr OperationEntry<ImpulseAndAngleController> kOperations[] = {
        {"StopAiming", &ImpulseAndAngleController::StopAiming},
    };
    static void Describe(TypeBuilder<ImpulseAndAngleController>& t) { t.Name("ImpulseAndAngleController"); }

private:
    // The ray from the camera through the screen point `at` (in `ray`) and what it hits first.
    std::optional<RaycastHit> PressHit(Vec2 at, Ray& ray);
    // The press's hit becomes the pick (the waiting ball picked, the surroundings drop it), aimed anew.
    void Pick(const Ray& ray, const RaycastHit& found);
    static bool IsWaitingBall(const RaycastHit& found);
};

}  // namespace dunk
