/*
 * Launches one ball and gives a twin the same plain velocity, then steps both through a test world
 * and compares heights with the closed-form arc. Both start with gravity off, which is switched on
 * just before launch.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/RigidBody.h"

namespace dunk::test {
namespace {

GameObject& FloatingBall(Engine& e, Vec3 at) {
    Engine::BuildScope scope(e);
    GameObject& o = e.CreateObject("Ball");
    o.GetTransform().SetPosition(at);
    o.AddComponent<Collider>().AddSphere(0.1f);
    RigidBody& rb = o.AddComponent<RigidBody>();
    rb.continuousCollision = true;
    rb.SetUseGravity(false);
    return o;
}

// After each fixed step a launched ball stands on the exact arc x0 + v·t + ½·g·t²; a ball given the same
// plain velocity falls behind it by ½·g·dt·t.
TEST(RigidBodyLaunch, ALaunchedBallFollowsTheExactArcStepByStep) {
    const Vec3 start(0.0f, 1.0f, 0.0f);
    const Vec3 v(0.0f, 4.74f, 3.97f);
    TestWorld w;
    GameObject& launched = FloatingBall(*w, start);
    // Two metres apart in x with no x velocity, the 0.1 radius balls cannot touch.
    GameObject& plain = FloatingBall(*w, start + Vec3(2.0f, 0.0f, 0.0f));
    // Gravity is still off here, so this frame leaves both balls at their start positions.
    w.Frame();
    for (GameObject* o : {&launched, &plain}) o->GetComponent<RigidBody>()->SetUseGravity(true);
    launched.GetComponent<RigidBody>()->Launch(v);
    plain.GetComponent<RigidBody>()->SetVelocity(v);

    const double t0 = w->GetTime().PhysicsSeconds();
    const float g = -9.81f;
    for (int frame = 0; frame < 45; ++frame) {
        w.Frame();
        // Time comes from the physics clock, not the frame count, and is subtracted as double
        // before narrowing.
        const float t = static_cast<float>(w->GetTime().PhysicsSeconds() - t0);
        const Vec3 arc = start + v * t + Vec3(0.0f, 0.5f * g * t * t, 0.0f);
        const Vec3 p = launched.GetTransform().Position();
        ASSERT_NEAR(p.y, arc.y, 1e-3f) << "t=" << t;
        ASSERT_NEAR(p.z, arc.z, 1e-3f) << "t=" << t;
        if (t > 0.5f) {
            const float lag = arc.y - plain.GetTransform().Position().y;
            // At t = 0.5 the expected lag is about 0.049, well above the 0.002 tolerance.
            EXPECT_NEAR(lag, -0.5f * g * 0.02f * t, 2e-3f) << "t=" << t;
        }
    }
}

}  // namespace
}  // namespace dunk::test
