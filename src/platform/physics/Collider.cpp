/*
 * Gathers shape descriptions and leaves the body to the PhysicsScene service, which queues it on
 * enable, makes it on demand and destroys it on disable.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsScene.h"

namespace dunk {

// A body already made holds its own copy, so shapes added later wait until it is made again.
Collider& Collider::AddSphere(float radius, Vec3 centre) {
    ShapeDef s;
    s.type = ShapeDef::Type::Sphere;
    s.radius = radius;
    s.localPosition = centre;
    shapes.push_back(s);
    return *this;
}

Collider& Collider::AddBox(Vec3 halfExtents, Vec3 centre, Quat rotation) {
    ShapeDef s;
    s.type = ShapeDef::Type::Box;
    s.halfExtents = halfExtents;
    s.localPosition = centre;
    s.localRotation = rotation;
    shapes.push_back(s);
    return *this;
}

BodyId Collider::Body() { return Service<PhysicsScene>().Ensure(*this); }

void Collider::OnEnabled() { Service<PhysicsScene>().Register(*this); }

void Collider::OnDisabled() { Service<PhysicsScene>().Unregister(*this); }

}  // namespace dunk
