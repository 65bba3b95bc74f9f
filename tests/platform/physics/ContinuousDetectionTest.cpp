#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace dunk {
namespace {

// A ball of radius 0.1 m with continuous detection, thrown at a wall 2 cm thick at speeds around the one
// (5 m/s, a radius per 0.02-s step) above which the world sweeps it: below, the discrete contact must
// hold it; above, the sweep. It must end on its own side every time.
TEST(ContinuousDetection, ABallStaysOnItsSideOfAThinWallAtEverySpeed) {
    Log log;
    log.SetEcho(false);
    for (float speed : {2.0f, 4.0f, 4.9f, 5.1f, 6.0f, 8.0f, 15.0f, 40.0f}) {
        for (float start : {0.0f, 0.037f, 0.061f, 0.083f}) {  // different phases of the steps against the wall
            SCOPED_TRACE("speed " + std::to_string(speed) + ", start offset " + std::to_string(start));
            PhysicsWorld world(&log);
            BodyDef wall;
            wall.shapes.push_back(ShapeDef{ShapeDef::Type::Box, 0.5f, {1.0f, 1.0f, 0.01f}});
            wall.position = {0.0f, 0.0f, 1.0f};
            world.CreateBody(wall);
            BodyDef ball;
            ball.kind = BodyKind::Dynamic;
            ball.gravity = false;
            ball.ccd = true;
            ball.restitution = 0.5f;
            ball.shapes.push_back(ShapeDef{ShapeDef::Type::Sphere, 0.1f});
            ball.position = {0.0f, 0.0f, start};
            const BodyId id = world.CreateBody(ball);
            world.SetLinearVelocity(id, {0.0f, 0.0f, speed});
            for (int i = 0; i < 50; ++i) world.Step(0.02f);
            EXPECT_LT(world.Position(id).z, 1.0f - 0.01f - 0.1f + 0.005f);
        }
    }
}

}  // namespace
}  // namespace dunk
