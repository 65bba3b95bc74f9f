#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "app/ShotSolver.h"
#include "platform/scene/Camera.h"

namespace dunk::test {
namespace {

constexpr float kG = 9.81f;

// The launch rule and clamps themselves are the flick shot's, tested with it; these tests are about turning
// the rule around.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The game camera of the court, portrait 540×960.
class ShotSolverOnCourt : public ::testing::Test {
protected:
    ShotSolverOnCourt() {
        GameObject& object = world->CreateObject("MainCamera");
        object.GetTransform().SetPosition(Vec3(-0.6f, 1.2f, -3.8f));
        object.GetTransform().SetRotation(EulerDegrees(4.0f, 0.0f, 0.0f));
        camera = &object.AddComponent<Camera>();
        camera->fieldOfView = 65.0f;
    }
    TestWorld world;
    Camera* camera = nullptr;
    const Vec3 ball{-1.0f, 0.47f, -1.9f};
};

TEST_F(ShotSolverOnCourt, AimedReleaseThrowsThroughTheTargetDescending) {
    const Vec3 targets[] = {{0.0f, 1.0f, 0.6f}, {0.25f, 1.0f, 0.6f}, {-0.25f, 1.0f, 0.6f}, {-0.6f, 1.05f, 0.6f},
                            {0.1f, 1.2f, 0.4f}};
    for (const Vec3& target : targets) {
        SCOPED_TRACE(target.x);
        Vec2 screen;
        ASSERT_TRUE(ShotSolver::AimAt(*camera, ball, target, kG, screen));
        // Go the game's way: screen point → release plane → clamps → launch rule → arc.
        const Vec3 release = ShotSolver::ReleaseFromScreen(*camera, screen);
        const Vec3 v = ShotSolver::LaunchVelocity(ball, release, ShotSolver::kRiseAngle, kG);
        const float t = ShotSolver::FlightTime(ball, v, target);
        ASSERT_GT(t, 0.0f);
        ExpectNear(ShotSolver::PositionAt(ball, v, kG, t), target, 0.002f);
        EXPECT_LT(v.y - kG * t, 0.0f) << "the ball must come down through the target";
    }
}

TEST_F(ShotSolverOnCourt, RimShotMatchesTheLayoutNotes) {
    // The court layout puts the release that sinks a basket on the rim as the player sees it: about
    // (0.04, 0.98, 0.70), thrown at about 5.7, the rim itself drawn at about (373, 498).
    Vec2 screen;
    ASSERT_TRUE(ShotSolver::AimAt(*camera, ball, Vec3(0.0f, 1.0f, 0.6f), kG, screen));
    const Vec3 release = ShotSolver::ReleaseFromScreen(*camera, screen);
    ExpectNear(release, Vec3(0.04f, 0.98f, 0.70f), 0.02f);
    EXPECT_NEAR(glm::length(ShotSolver::LaunchVelocity(ball, release, 50.0f, kG)), 5.7f, 0.05f);
    const Vec3 rim = camera->WorldToScreenPoint(Vec3(0.0f, 1.0f, 0.6f));
    EXPECT_NEAR(screen.x, rim.x, 14.0f);
    EXPECT_NEAR(screen.y, rim.y, 14.0f);
}

TEST_F(ShotSolverOnCourt, RefusesWhatTheClampsOrTheAngleForbid) {
    Vec2 screen{-1.0f, -1.0f};
    // So high that the release would have to sit above 1.35, where the game moves it to 1.45.
    EXPECT_FALSE(ShotSolver::AimAt(*camera, ball, Vec3(0.0f, 2.6f, 0.6f), kG, screen));
    // Steeper than 50°: no 50° arc reaches it.
    EXPECT_FALSE(ShotSolver::AimAt(*camera, ball, Vec3(-0.9f, 3.0f, -1.8f), kG, screen));
    EXPECT_EQ(screen, Vec2(-1.0f, -1.0f));
}

}  // namespace
}  // namespace dunk::test
