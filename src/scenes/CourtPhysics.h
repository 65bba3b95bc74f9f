#pragma once
// The physical court of the game scenes and the shooting wiring, added to the objects of BuildCourt:
//   - the floor "FloorPhysic", tilted down towards the backboard so that spent balls roll back into the
//     gutter at its foot, whose solid collider carries DestroyFloorTriger;
//   - "FrontWall" behind the backboard, side and back walls, all tagged "Exterior" with the floor;
//   - the backboard's collider "DefenseBasket" (stays put), and under the moving hoop the kinematic rim
//     "RingPhisical" (a ring of small boxes, radius 0.19 around (0, 1.0, 0.6), with a bracket to the board)
//     and the net, and the triggers "TopScoreCountMarker" above the ring and "BottomScoreCountMarker" inside
//     the net;
//   - "MultiplierTrigger", a thin slab on the whole floor and gutter that every thrown ball falls into;
//   - the shot zone's trigger, a small sphere around the spawn point, the flick shot on "MainCamera", the
//     first-ball maker, the overlay anchor "CenterAnchor" and an inactive ball sweeper (DebugDirtyBalls).
// World units are metres, y up; the game camera looks along +z.
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace dunk {

class Engine;
class GameObject;
struct CourtObjects;

namespace court {
inline constexpr float kFloorTilt = 5.5f;        // degrees, falling towards +z: balls roll back in seconds
inline constexpr float kFloorEndZ = 0.95f;       // where the floor drops into the gutter
inline constexpr float kFrontWallZ = 1.25f;      // its face
inline constexpr float kSideWallX = 2.3f;
inline constexpr float kBackWallZ = -5.0f;
inline constexpr float kReleaseDepth = 4.5f;     // the flick shot's release plane in front of the camera
}  // namespace court

struct CourtPhysicsObjects {
    GameObject* frontWall = nullptr;
    GameObject* defenseBasket = nullptr;
    GameObject* net = nullptr;
    GameObject* topMarker = nullptr;
    GameObject* bottomMarker = nullptr;
    GameObject* multiplier = nullptr;
    GameObject* gutter = nullptr;        // carries DestroyFloorTriger
    GameObject* centerAnchor = nullptr;  // overlay, under `overlayRoot`
    GameObject* ballSweeper = nullptr;   // DebugDirtyBalls, inactive
};

// Colliders, triggers and walls of the court. The hoop's parts go under court.hoop, so they slide with it.
CourtPhysicsObjects BuildCourtPhysics(Engine& engine, const CourtObjects& court, GameObject* overlayRoot);

// The flick shot on the main camera and the ball supply (shot zone and first ball), with `ball` as their
// template; the components on `controller` are found there.
void WireShooting(const CourtObjects& court, GameObject& controller, const TemplateRef& ball);

// Both, for the game scene builder.
CourtPhysicsObjects AddCourtPhysicsAndShooting(Engine& engine, const CourtObjects& court, GameObject& controller,
                                               GameObject* overlayRoot, const TemplateRef& ball);

}  // namespace dunk
