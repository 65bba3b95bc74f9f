#pragma once
// The 3D court of the two game scenes: the intro camera and the game camera "MainCamera", the floor, the
// backboard with the clock, score and level 3D texts, the hoop that MoveRing slides, and the shot zone.
// World units are metres, y up, the game camera looks along +z. The hoop is a root at the origin so that
// its tween's local coordinates are world coordinates at rest; the rim, net and markers hang under it,
// while the backboard (and the texts on it) stays put.
//
// Extending it: add colliders and bodies to the objects returned here, or add more objects under `hoop`
// (they then slide with the rim).
#include "platform/core/Math.h"

namespace dunk {

class Engine;
class GameObject;

namespace court {
// Behind the waiting ball and left of the hoop; GameCameraFit frames the view for each screen shape.
inline constexpr Vec3 kGameCameraPosition{-0.8f, 1.2f, -3.8f};
inline constexpr float kGameCameraPitch = 4.0f;  // degrees down
inline constexpr float kFieldOfView = 65.0f;     // vertical, degrees
// The screen shape the court is laid out for (portrait 9:16); narrower screens keep its width in view.
inline constexpr float kLayoutAspect = 540.0f / 960.0f;
inline constexpr Vec3 kRimCentre{0.0f, 1.0f, 0.6f};
inline constexpr float kRimRadius = 0.19f;
// The net hangs just inside the ring and narrows, still wider than the ball, so every ball drops out;
// its collider and its mesh share these sizes.
inline constexpr float kNetTopRadius = 0.185f;
inline constexpr float kNetBottomRadius = 0.14f;
inline constexpr float kNetLength = 0.38f;  // vertical drop
inline constexpr float kBallRadius = 0.1f;
inline constexpr float kBackboardFrontZ = 0.912f;  // the board texts sit on it at z = 0.908
inline constexpr Vec3 kSpawnPoint{-1.0f, 0.47f, -1.9f};

// The arena around the court: stands rise from a rectangle around the court's walls to a wider one, with
// an upper wall and the roof above; every camera of the game (the intro flight included) stays inside.
namespace arena {
inline constexpr float kFloorY = -0.45f;    // the hall's floor, under the court's lowest point
inline constexpr float kStandsFootX = 4.2f;  // half-width of the rectangle where the stands start
inline constexpr float kStandsFootBackZ = -9.5f;
inline constexpr float kStandsFootFrontZ = 4.0f;
inline constexpr float kStandsTopX = 10.5f;
inline constexpr float kStandsTopBackZ = -16.0f;
inline constexpr float kStandsTopFrontZ = 10.5f;
inline constexpr float kStandsTopY = 8.5f;  // high enough that a tall screen sees crowd, not roof, over the board
inline constexpr float kRoofY = 11.5f;
}  // namespace arena
}  // namespace court

struct CourtObjects {
    GameObject* introCamera = nullptr;  // active at start
    GameObject* mainCamera = nullptr;   // "MainCamera", inactive at start
    GameObject* floor = nullptr;        // "FloorPhysic"
    GameObject* backboard = nullptr;
    GameObject* hoop = nullptr;         // TweenPosition (off) + TweenPlayer
    GameObject* rim = nullptr;          // "RingPhisical", under the hoop
    GameObject* time3Dtext = nullptr;   // "Time3Dtext"
    GameObject* score3Dtext = nullptr;
    GameObject* lvl3Dtext = nullptr;
    GameObject* shotZone = nullptr;     // carries ShotTriggerController, encloses the spawn point
};

// The hall around the court: stands on four sides, the roof with its rows of lights (meshes only).
void BuildArena(Engine& engine);

// Builds the court (the arena included). The hoop's tween player reports the end of the first leg to MoveRing on `controller`.
CourtObjects BuildCourt(Engine& engine, GameObject& controller);

}  // namespace dunk
