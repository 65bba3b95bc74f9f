#pragma once
// The shape of an object for physics: one or more spheres and boxes in the object's own frame (several make
// a compound). Without a RigidBody on the same object it is static: it follows its transform if that moves,
// pushing nothing. A trigger reports what enters, stays in and leaves it, and never stops a ray or a body.
// Its body exists while the component is enabled on an active object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace dunk {

class Collider : public ComponentOf<Collider> {
public:
    std::vector<ShapeDef> shapes;
    bool isTrigger = false;
    float friction = 0.5f;
    float restitution = 0.5f;
    float rollingFriction = 0.0f;

    Collider& AddSphere(float radius, Vec3 centre = Vec3(0.0f));
    Collider& AddBox(Vec3 halfExtents, Vec3 centre = Vec3(0.0f), Quat rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f));

    // The body, made now if it is due (a collider's shapes may be filled in after it is added).
    BodyId Body();
    BodyId BodyIfMade() const { return body_; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsScene;
    BodyId body_ = kNoBody;
    uint64_t syncedRevision_ = 0;  // transform revision the body was last placed at
    BodyKind builtAs_ = BodyKind::Static;
    bool wantsBody_ = false;
};

}  // namespace dunk
