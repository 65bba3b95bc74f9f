#pragma once
// The engine's side of physics. Colliders register their bodies here; each fixed step places bodies whose
// transforms were moved (kinematic ones push with that motion), steps the world, writes dynamic bodies back
// to their transforms, then reports trigger enter/stay/leave and contact begin to the components of both
// objects involved (disabled components included, as they are events, not per-frame work). Objects on their
// way out get no events. Rays never stop at triggers or on the ray-ignoring layer.
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace dunk {

class Collider;
class GameObject;
class Log;
class RigidBody;

struct RaycastHit {
    Handle<Collider> collider;
    Handle<GameObject> object;
    Handle<RigidBody> rigidBody;  // empty for a static collider
    Vec3 point{0.0f};
    float distance = 0.0f;
};

class PhysicsScene {
public:
    static constexpr uint32_t kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    explicit PhysicsScene(Log& log);  // where the world reports what it cannot do; outlives it
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    PhysicsWorld& World() { return *world_; }
    const PhysicsWorld& World() const { return *world_; }
    Vec3 Gravity() const { return world_->Gravity(); }

    // A collider asks for its body; it is made at the next step or query, or when Ensure asks for it.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    BodyId Ensure(Collider& collider);
    // Makes the collider's body again (its rigid body was added or removed).
    void Rebuild(Collider& collider);

    void Step(float dt);

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask = kRaycastLayers);
    // Nearest object the pointer ray hits, or nullptr.
    GameObject* PickObject(const Ray& ray);
    // The collider that owns a body, or nullptr.
    Collider* ColliderOf(BodyId body) const;

private:
    void MakeBody(Collider& collider);
    void MakePendingBodies();
    void PlaceMovedBodies();
    void WriteBackDynamicBodies();
    void DispatchEvents();

    std::unique_ptr<PhysicsWorld> world_;
    // By BodyId. Ids are never reused (pairs are ordered by them), so a table indexed by id would grow with
    // every body ever made, ball after ball, game after game; this holds only the bodies that exist.
    std::unordered_map<BodyId, Handle<Collider>> byBody_;
    std::vector<Handle<Collider>> registered_;   // in registration order, for deterministic syncing
    std::vector<Handle<Collider>> pending_;      // asked for a body, not made yet
};

}  // namespace dunk
