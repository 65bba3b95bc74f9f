#include "scenes/CourtPhysics.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "hoop/NetSway.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/MeshRenderer.h"
#include "scenes/Court.h"
#include "shooting/CreateNewBall.h"
#include "shooting/DebugDirtyBalls.h"
#include "shooting/DestroyFloorTriger.h"
#include "shooting/ImpulseAndAngleController.h"
#include "shooting/ShotTriggerController.h"

namespace dunk {

namespace {

constexpr const char* kExterior = "Exterior";

// Floor and walls: a lively wooden bounce. Bullet multiplies the two bodies' values.
constexpr float kFloorRestitution = 0.8f;
constexpr float kFloorFriction = 0.6f;
constexpr float kWallRestitution = 0.6f;
constexpr float kBoardRestitution = 0.2f;  // dull enough that a flick far too strong does not bank in
constexpr float kRimRestitution = 0.3f;     // a dead ring: balls that touch it often still drop in
constexpr float kRimFriction = 0.4f;
constexpr float kNetRestitution = 0.05f;  // the net swallows the ball's speed
constexpr float kNetFriction = 0.3f;

constexpr int kRimPieces = 16;
constexpr float kRimTube = 0.01f;           // half thickness of the ring's pieces
constexpr float kBracketHalfWidth = 0.17f;  // where the gap behind the ring is narrower than a ball
constexpr float kBracketDepth = 0.12f;      // from the ring's back to the board
constexpr float kBracketSlope = 20.0f;      // degrees, falling away from the middle
constexpr float kBracketRise = 0.06f;       // the ridge above the ring's plane
constexpr int kNetPieces = 8;
using court::kNetBottomRadius;
using court::kNetLength;
using court::kNetTopRadius;
constexpr float kNetThickness = 0.006f;

// The floor slab and the gutter, in floor-local coordinates (the floor object is tilted).
constexpr float kFloorHalfWidth = court::kSideWallX;
constexpr float kFloorThickness = 0.3f;
// Above the floor: a ball lying on it reaches into the slab, while its centre (0.1 up) stays above it. A
// sphere whose centre sits inside a box costs Bullet a penetration solve every step; a dozen balls
// rolling about would pay it each step.
constexpr float kMultiplierTop = 0.05f;
constexpr float kShotZoneRadius = 0.06f;  // around the spawn point; a ball on the floor below stays outside

constexpr Color kGlassColor{0.7f, 0.8f, 0.95f, 0.1f};  // the court's walls: the arena's stands show through
constexpr Color kGutterColor{0.05f, 0.05f, 0.07f, 1.0f};
constexpr Color kBracketColor{0.95f, 0.35f, 0.1f, 1.0f};  // the ring's orange

RigidBody& MakeKinematic(GameObject& object) {
    RigidBody& body = object.AddComponent<RigidBody>();
    body.isKinematic = true;
    return body;
}

GameObject& SolidBox(Engine& engine, const char* name, const Vec3& centre, const Vec3& half, float restitution,
                     const char* tag, const Color& color) {
    GameObject& object = engine.CreateObject(name);
    object.GetTransform().SetPosition(centre);
    if (tag != nullptr) object.SetTag(tag);
    // A unit box scaled to size, so the drawn box and the collider agree.
    object.GetTransform().SetLocalScale(2.0f * half);
    Collider& collider = object.AddComponent<Collider>();
    collider.AddBox(Vec3(0.5f));
    collider.restitution = restitution;
    collider.friction = kFloorFriction;
    MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
    mesh.mesh = "box";
    mesh.color = color;
    mesh.still = true;  // the walls and the gutter stand where they are
    return object;
}

GameObject& TriggerBox(Engine& engine, const char* name, GameObject* parent, const Vec3& localCentre,
                       const Vec3& half) {
    GameObject& object = engine.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(localCentre);
    Collider& collider = object.AddComponent<Collider>();
    collider.AddBox(half);
    collider.isTrigger = true;
    return object;
}

void AddRim(GameObject& rim) {
    Collider& collider = rim.AddComponent<Collider>();
    const float piece = glm::pi<float>() * court::kRimRadius / kRimPieces * 1.1f;  // overlap a little
    for (int i = 0; i < kRimPieces; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kRimPieces;
        const Vec3 at(court::kRimRadius * std::cos(a), 0.0f, court::kRimRadius * std::sin(a));
        // Each piece lies along the ring's tangent.
        collider.AddBox(Vec3(kRimTube, kRimTube, piece), at, glm::angleAxis(-a, Vec3(0.0f, 1.0f, 0.0f)));
    }
    // The bracket behind the ring fills the gap to the backboard, too narrow for a ball to drop through: a
    // low ridge whose two halves fall away sideways, so a ball landing there rolls off to where the gap is
    // wide enough and drops past the net, instead of wedging between ring and board.
    const float tilt = glm::radians(kBracketSlope);
    const float halfSpan = 0.5f * kBracketHalfWidth / std::cos(tilt);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 at(side * 0.5f * kBracketHalfWidth, kBracketRise - 0.5f * kBracketHalfWidth * std::tan(tilt),
                      court::kRimRadius + 0.5f * kBracketDepth);
        collider.AddBox(Vec3(halfSpan, kRimTube, 0.5f * kBracketDepth), at,
                        glm::angleAxis(-side * tilt, Vec3(0.0f, 0.0f, 1.0f)));
    }
    collider.restitution = kRimRestitution;
    collider.friction = kRimFriction;
    MakeKinematic(rim);

    // The bracket as drawn, sliding with the ring: the ridge's two halves where the ball meets them, a flat
    // plate in the ring's plane that joins the ring to the board, and the mount plate on the board.
    Engine& engine = rim.GetEngine();
    auto part = [&](const char* name, const Vec3& at, const Vec3& size, const Quat& turn) {
        GameObject& drawn = engine.CreateObject(name, &rim);
        drawn.GetTransform().SetLocalPosition(at);
        drawn.GetTransform().SetLocalRotation(turn);
        drawn.GetTransform().SetLocalScale(size);
        MeshRenderer& mesh = drawn.AddComponent<MeshRenderer>();
        mesh.mesh = "box";
        mesh.color = kBracketColor;
    };
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 at(side * 0.5f * kBracketHalfWidth, kBracketRise - 0.5f * kBracketHalfWidth * std::tan(tilt),
                      court::kRimRadius + 0.5f * kBracketDepth);
        part(side < 0.0f ? "RimBracketLeft" : "RimBracketRight", at, Vec3(2.0f * halfSpan, 2.0f * kRimTube, kBracketDepth),
              glm::angleAxis(-side * tilt, Vec3(0.0f, 0.0f, 1.0f)));
    }
    part("RimBracket", Vec3(0.0f, 0.0f, court::kRimRadius + 0.5f * kBracketDepth),
          Vec3(0.12f, 1.5f * kRimTube, kBracketDepth + 0.02f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    part("RimMount", Vec3(0.0f, 0.5f * kBracketRise, court::kRimRadius + kBracketDepth - 0.004f),
          Vec3(0.2f, kBracketRise + 0.05f, 0.008f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void AddNet(GameObject& net) {
    Collider& collider = net.AddComponent<Collider>();
    const float midRadius = 0.5f * (kNetTopRadius + kNetBottomRadius);
    const float slant = std::atan2(kNetTopRadius - kNetBottomRadius, kNetLength);  // inward lean
    const float halfLength = 0.5f * std::hypot(kNetLength, kNetTopRadius - kNetBottomRadius);
    const float halfWidth = glm::pi<float>() * midRadius / kNetPieces * 1.05f;
    for (int i = 0; i < kNetPieces; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kNetPieces;
        const Vec3 outward(std::cos(a), 0.0f, std::sin(a));
        const Vec3 at = outward * (midRadius + kNetThickness) + Vec3(0.0f, -0.5f * kNetLength - 0.02f, 0.0f);
        // Local x of the panel points outward, z along the ring; lean its top outwards.
        const Quat face = glm::angleAxis(-a, Vec3(0.0f, 1.0f, 0.0f));
        const Quat lean = glm::angleAxis(-slant, Vec3(0.0f, 0.0f, 1.0f));
        collider.AddBox(Vec3(kNetThickness, halfLength, halfWidth), at, face * lean);
    }
    collider.restitution = kNetRestitution;
    collider.friction = kNetFriction;
    MakeKinematic(net);
}

}  // namespace

CourtPhysicsObjects BuildCourtPhysics(Engine& engine, const CourtObjects& court, GameObject* overlayRoot) {
    CourtPhysicsObjects p;

    // The floor, tilted about its origin; its surface is its local y = 0 and ends at the gutter.
    GameObject& floor = *court.floor;
    floor.SetTag(kExterior);
    floor.GetTransform().SetRotation(EulerDegrees(court::kFloorTilt, 0.0f, 0.0f));
    const float tiltCos = std::cos(glm::radians(court::kFloorTilt));
    const float floorEndLocal = court::kFloorEndZ / tiltCos;
    const float floorStartLocal = court::kBackWallZ / tiltCos;
    const float floorHalfLength = 0.5f * (floorEndLocal - floorStartLocal);
    const float floorMidLocal = 0.5f * (floorEndLocal + floorStartLocal);
    {
        Collider& collider = floor.AddComponent<Collider>();
        collider.AddBox(Vec3(kFloorHalfWidth, 0.5f * kFloorThickness, floorHalfLength),
                        Vec3(0.0f, -0.5f * kFloorThickness, floorMidLocal));
        collider.restitution = kFloorRestitution;
        collider.friction = kFloorFriction;
    }

    // The gutter at the floor's low end: every ball that drops into it is gone.
    const float floorEndY = -std::sin(glm::radians(court::kFloorTilt)) * floorEndLocal;
    const float gutterDepth = 0.18f;
    const Vec3 gutterHalf(kFloorHalfWidth, 0.1f, 0.5f * (court::kFrontWallZ - court::kFloorEndZ));
    p.gutter = &SolidBox(engine, "DestroyFloor",
                         Vec3(0.0f, floorEndY - gutterDepth - gutterHalf.y, 0.5f * (court::kFrontWallZ + court::kFloorEndZ)),
                         gutterHalf, 0.0f, kExterior, kGutterColor);
    p.gutter->AddComponent<DestroyFloorTriger>();

    // Walls around: the front wall behind the board, the sides and the back behind the camera.
    const float wallHeight = 3.2f;
    p.frontWall = &SolidBox(engine, "FrontWall", Vec3(0.0f, 0.5f * wallHeight - 0.5f, court::kFrontWallZ + 0.1f),
                            Vec3(court::kSideWallX + 0.2f, 0.5f * wallHeight, 0.1f), kWallRestitution, kExterior,
                            kGlassColor);
    const float sideLength = court::kFrontWallZ - court::kBackWallZ;
    const float sideMid = 0.5f * (court::kFrontWallZ + court::kBackWallZ);
    for (float side : {-1.0f, 1.0f}) {
        SolidBox(engine, side < 0.0f ? "LeftWall" : "RightWall",
                 Vec3(side * (court::kSideWallX + 0.1f), 0.5f * wallHeight - 0.5f, sideMid),
                 Vec3(0.1f, 0.5f * wallHeight, 0.5f * sideLength), kWallRestitution, kExterior, kGlassColor);
    }
    SolidBox(engine, "BackWall", Vec3(0.0f, 0.5f * wallHeight - 0.5f, court::kBackWallZ - 0.1f),
             Vec3(court::kSideWallX + 0.2f, 0.5f * wallHeight, 0.1f), kWallRestitution, kExterior, kGlassColor);

    // The backboard's collider: it stays put while the hoop slides in front of it. Drawn by the court's
    // backboard, so it has no mesh of its own.
    {
        GameObject& board = engine.CreateObject("DefenseBasket");
        const Transform& drawn = court.backboard->GetTransform();
        board.GetTransform().SetPosition(drawn.Position());
        Collider& collider = board.AddComponent<Collider>();
        collider.AddBox(0.5f * drawn.LocalScale());
        collider.restitution = kBoardRestitution;
        collider.friction = kFloorFriction;
        p.defenseBasket = &board;
    }

    // The hoop's parts slide with it: kinematic bodies and triggers under court.hoop.
    AddRim(*court.rim);
    for (Transform* child : court.hoop->GetTransform().Children()) {
        if (child->Object().Name() == "Net") p.net = &child->Object();
    }
    if (p.net == nullptr) {
        p.net = &engine.CreateObject("Net", court.hoop);
        p.net->GetTransform().SetLocalPosition(court::kRimCentre);
    }
    AddNet(*p.net);
    p.topMarker = &TriggerBox(engine, "TopScoreCountMarker", court.hoop, court::kRimCentre + Vec3(0.0f, 0.1f, 0.0f),
                              Vec3(0.13f, 0.03f, 0.13f));
    p.bottomMarker = &TriggerBox(engine, "BottomScoreCountMarker", court.hoop,
                                 court::kRimCentre + Vec3(0.0f, -0.22f, 0.0f), Vec3(0.06f, 0.03f, 0.06f));
    if (MeshRenderer* drawnNet = p.net->GetComponent<MeshRenderer>()) {
        NetSway& sway = p.bottomMarker->AddComponent<NetSway>();  // a ball through the net swings it
        sway.net = Handle<MeshRenderer>(*drawnNet);
        sway.netLength = court::kNetLength;
    }

    // Every ball ends on the floor or in the gutter, so a slab over both catches every thrown ball, well
    // below the net: a basket reaches it many frames after the bottom marker.
    {
        GameObject& slab = engine.CreateObject("MultiplierTrigger", &floor);
        Collider& collider = slab.AddComponent<Collider>();
        const float bottom = -0.45f;
        collider.AddBox(Vec3(kFloorHalfWidth, 0.5f * (kMultiplierTop - bottom), floorHalfLength + gutterHalf.z),
                        Vec3(0.0f, 0.5f * (kMultiplierTop + bottom), floorMidLocal + gutterHalf.z));
        collider.isTrigger = true;
        p.multiplier = &slab;
    }

    // The shot zone: a sphere (cheap against the ball, which waits at its centre), small enough that a ball
    // lying on the floor below it is outside.
    {
        Collider& collider = court.shotZone->AddComponent<Collider>();
        collider.AddSphere(kShotZoneRadius);
        collider.isTrigger = true;
    }

    if (overlayRoot != nullptr) {
        p.centerAnchor = &engine.CreateObject("CenterAnchor", overlayRoot);
    } else {
        p.centerAnchor = &engine.CreateObject("CenterAnchor");
    }

    p.ballSweeper = &engine.CreateObject("BallSweeper");
    p.ballSweeper->AddComponent<DebugDirtyBalls>();
    p.ballSweeper->SetActive(false);
    return p;
}

void WireShooting(const CourtObjects& court, GameObject& controller, const TemplateRef& ball) {
    auto& flick = court.mainCamera->AddComponent<ImpulseAndAngleController>();
    flick.gameController = controller;

    if (auto* zone = court.shotZone->GetComponent<ShotTriggerController>()) {
        zone->gameControllerGO = controller;
    }
    if (auto* supply = controller.GetComponent<CreateNewBall>()) {
        supply->mainCam = court.mainCamera;
        supply->ballPrefab = ball;
        supply->ballShotZone = court.shotZone;
        supply->bornPos = court::kSpawnPoint;
    }
}

CourtPhysicsObjects AddCourtPhysicsAndShooting(Engine& engine, const CourtObjects& court, GameObject& controller,
                                               GameObject* overlayRoot, const TemplateRef& ball) {
    CourtPhysicsObjects p = BuildCourtPhysics(engine, court, overlayRoot);
    WireShooting(court, controller, ball);
    return p;
}

}  // namespace dunk
