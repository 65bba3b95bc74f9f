#pragma once
// The rigid-body world of one scene, over Bullet: static, dynamic and kinematic bodies built from spheres and
// boxes, triggers that report enter/stay/leave, contact-begin events, and raycasts that see through triggers.
// It knows nothing of game objects: collider and rigid-body components keep the BodyId of their body.
//
// Units: metres, seconds, kilograms, radians; y is up. Rotations are unit quaternions (normalised on the way in).
// Lifetimes: a body lives from CreateBody until DestroyBody or the end of the world. Ids start at 1, increase
// and are never reused within a world, so a stale id simply reads as gone (Exists() is false).
// Determinism: the same calls in the same order give bit-identical results in any world of the same build;
// nothing here depends on memory addresses.
// Bad input (an unknown id, a non-finite value, an empty shape list) never crashes: it is logged at error
// level and the call does nothing or returns a neutral value.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dunk {

class Log;

using BodyId = uint32_t;
inline constexpr BodyId kNoBody = 0;
inline constexpr uint32_t kPhysicsLayerCount = 32;  // layers 0..31; rays take a mask of them
inline constexpr uint32_t kAllPhysicsLayers = 0xffffffffu;

enum class BodyKind { Static, Dynamic, Kinematic };

struct ShapeDef {
    enum class Type { Sphere, Box } type = Type::Box;
    float radius = 0.5f;                  // sphere
    glm::vec3 halfExtents{0.5f};          // box
    glm::vec3 localPosition{0.0f};        // in the body's frame
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyDef {
    BodyKind kind = BodyKind::Static;
    // A trigger never pushes, is never pushed and never stops a ray; it reports the bodies inside it.
    bool trigger = false;
    // One shape at the origin gives a plain shape; anything else a compound.
    std::vector<ShapeDef> shapes;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 1.0f;                    // kg, dynamic bodies only
    float friction = 0.5f;
    float restitution = 0.5f;
    float rollingFriction = 0.0f;
    float linearDamping = 0.0f;           // fraction of velocity lost per second, 0..1
    float angularDamping = 0.05f;
    bool gravity = true;                  // off: the body floats until SetGravityEnabled(id, true)
    bool ccd = false;                     // continuous collision detection, for small fast bodies (the ball)
    float maxAngularSpeed = 0.0f;         // rad/s; 0 = no limit
    uint32_t layer = 0;                   // 0..31
};

struct TriggerEvent {
    enum class Phase { Enter, Stay, Leave } phase;
    BodyId trigger;
    BodyId other;
};

// A contact between two non-trigger bodies began in this step: a == the smaller id, b == the larger.
struct ContactEvent {
    BodyId a;
    BodyId b;
};

struct RayHit {
    BodyId body;
    glm::vec3 point;
    glm::vec3 normal;   // unit length, facing the ray's origin
    float distance;     // from the origin, metres
};

class PhysicsWorld {
public:
    // Errors go to log; without one, the world keeps its own (stderr).
    explicit PhysicsWorld(Log* log = nullptr);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // kNoBody (logged) when the definition is unusable.
    BodyId CreateBody(const BodyDef& def);
    // No Leave is reported for a destroyed body, nor for what sat in a destroyed trigger. The event lists of
    // the last step are left as they are: they may name bodies destroyed since (check Exists()).
    void DestroyBody(BodyId id);
    bool Exists(BodyId id) const;

    // One step of dt seconds (the engine uses a fixed 0.02). Fills the event lists below afresh.
    // Like Bullet's solver, the events see the bodies where they were when Step was called (after any
    // SetTransform): a contact is reported by the step whose solver answered it, and an overlap that the
    // step's motion creates is reported by the next step.
    void Step(float dt);
    // Enter in the first step of an overlap, Stay in every later step of it, Leave in the first step without.
    // A trigger reports dynamic bodies, and static or kinematic ones only when it is dynamic itself; triggers
    // do not report each other. Ordered by (trigger, other).
    const std::vector<TriggerEvent>& TriggerEvents() const;
    // Ordered by (a, b).
    const std::vector<ContactEvent>& ContactEvents() const;

    // The nearest non-trigger body along the ray whose layer bit is in layerMask. direction need not be unit
    // length; maxDistance may be infinite (rays stop at 10 km).
    std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  uint32_t layerMask) const;

    // m/s²; default (0, -9.81, 0). Applies to every body whose gravity is on, and wakes them.
    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;

    // Dynamic: a teleport (velocity kept). Kinematic: the body moves there during the next step and pushes
    // what is in its way with the velocity of that motion. Static: a teleport that pushes nothing.
    void SetTransform(BodyId id, glm::vec3 position, glm::quat rotation);
    glm::vec3 Position(BodyId id) const;
    glm::quat Rotation(BodyId id) const;

    // Velocities are set on dynamic bodies only (ignored otherwise); a kinematic body reports the velocity
    // of its last step's motion.
    void SetLinearVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 LinearVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 AngularVelocity(BodyId id) const;
    // Torque impulse (N·m·s) given in the body's own axes; rotated into world axes by its current rotation.
    void AddTorqueImpulseLocal(BodyId id, glm::vec3 torqueInBodyFrame);

    void SetGravityEnabled(BodyId id, bool enabled);
    bool GravityEnabled(BodyId id) const;
    // Wakes a sleeping body.
    void Activate(BodyId id);

private:
    struct Body;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace dunk
