/*
 * Forwards velocity, torque and gravity calls to the physics world through the body id held by the
 * object's Collider, looked up afresh on each call. With no collider or body, reads give zero and
 * writes do nothing to the world. Enabling or disabling has the scene rebuild the collider's body.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"

namespace dunk {

Collider* RigidBody::GetCollider() const { return Object().GetComponent<Collider>(); }

namespace {
BodyId BodyOf(const RigidBody& rb) {
    Collider* c = rb.GetCollider();
    return c ? c->Body() : kNoBody;
}
}  // namespace

Vec3 RigidBody::Velocity() const {
    const BodyId id = BodyOf(*this);
    return id ? Service<PhysicsScene>().World().LinearVelocity(id) : Vec3(0.0f);
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    if (const BodyId id = BodyOf(*this)) {
        PhysicsWorld& world = Service<PhysicsScene>().World();
        world.SetLinearVelocity(id, velocity);
        world.Activate(id);
    }
}

void RigidBody::Launch(const Vec3& velocity) {
    // With gravity -10, a step of 0.02 and 5 upwards, 5.1 is set; the step's gravity makes it 4.9
    // and moves the body 0.098, just as 5·0.02 - 5·0.02² does.
    SetVelocity(velocity - 0.5f * Host().GetTime().PhysicsStep() * Service<PhysicsScene>().Gravity());
}

Vec3 RigidBody::AngularVelocity() const {
    const BodyId id = BodyOf(*this);
    return id ? Service<PhysicsScene>().World().AngularVelocity(id) : Vec3(0.0f);
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    if (const BodyId id = BodyOf(*this)) Service<PhysicsScene>().World().SetAngularVelocity(id, velocity);
}

void RigidBody::AddRelativeTorqueImpulse(const Vec3& torque) {
    if (const BodyId id = BodyOf(*this)) {
        PhysicsWorld& world = Service<PhysicsScene>().World();
        world.AddTorqueImpulseLocal(id, torque);
        world.Activate(id);
    }
}

void RigidBody::SetUseGravity(bool on) {
    // Stored before the body is looked up, so the choice is kept even while there is none.
    useGravity_ = on;
    if (const BodyId id = BodyOf(*this)) {
        PhysicsWorld& world = Service<PhysicsScene>().World();
        world.SetGravityEnabled(id, on);
        world.Activate(id);
    }
}

// The collider's body was made for the old kind (static or moving): make it again.
void RigidBody::OnEnabled() {
    if (Collider* c = GetCollider()) Service<PhysicsScene>().Rebuild(*c);
}

void RigidBody::OnDisabled() {
    if (Collider* c = GetCollider()) Service<PhysicsScene>().Rebuild(*c);
}

}  // namespace dunk
