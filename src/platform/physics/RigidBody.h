#pragma once
// Makes the Collider of the same object a moving body: dynamic (moved by physics, which writes its
// transform back after each step) or kinematic (follows its transform and pushes what is in the way).
// Settings take effect when the body is made; the velocity, torque and gravity calls act on it at once.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dunk {

class Collider;

class RigidBody : public ComponentOf<RigidBody> {
public:
    float mass = 1.0f;                    // kg
    bool isKinematic = false;
    bool continuousCollision = false;     // small, fast bodies (the ball)
    float linearDamping = 0.0f;           // fraction of velocity lost per second
    float angularDamping = 0.05f;
    float maxAngularSpeed = 0.0f;         // rad/s, 0: no limit

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Sets the velocity of a body about to fly under gravity so that, step by step, it passes exactly
    // through the arc x0 + v·t + ½·g·t² (t counted from the next step). The integrator adds a whole step
    // of gravity before it moves a body, which by itself lowers the path by ½·g·dt per second of flight:
    // 7 cm over a 0.7-s throw. The velocity read back is half a step of gravity off the arc's.
    void Launch(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    // A torque impulse (N·m·s) about the body's own axes.
    void AddRelativeTorqueImpulse(const Vec3& torque);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);

    Collider* GetCollider() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsScene;
    bool useGravity_ = true;
};

}  // namespace dunk
