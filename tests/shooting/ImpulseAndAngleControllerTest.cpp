// The flick shot: its arithmetic, and picking and throwing the waiting ball on the real court with the
// pointer driven through Engine::GetInput().
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/RigidBody.h"
#include "platform/scene/Animator.h"
#include "scenes/CourtWorld.h"

namespace dunk::test {
namespace {

using FlickMath = ImpulseAndAngleController;

TEST(FlickShot, LaunchVelocity) {
    struct Case {
        const char* what;
        Vec3 ball, release, expected;
    };
    const std::vector<Case> cases = {
        {"the worked example", {0, 0, 0}, {0, 1, 3}, {0.0f, 4.7373f, 3.9750f}},
        {"level and sideways", {0, 0, 0}, {2, 0, 0}, {2.8691f, 3.4192f, 0.0f}},
        {"from the spawn point through the sweet spot", {-1.0f, 0.47f, -1.9f}, {0.04f, 0.98f, 0.70f},
         {1.3538f, 4.3440f, 3.3844f}},
        {"straight above the ball", {0, 0, 0}, {0, 2, 0}, {0, 0, 0}},
        {"on the ball itself", {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
        {"a flick far downwards: no real speed", {0, 0, 0}, {0, -3, 0.5f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 v = FlickMath::BallisticVelocity(c.ball, c.release, 50.0f, 9.81f);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_NEAR(v.z, c.expected.z, 1e-3f) << c.what;
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << c.what;
    }
    const Vec3 example = FlickMath::BallisticVelocity({0, 0, 0}, {0, 1, 3}, 50.0f, 9.81f);
    EXPECT_NEAR(glm::length(example), 6.18f, 0.01f);
    EXPECT_NEAR(glm::degrees(std::atan2(example.y, example.z)), 50.0f, 1e-3f);
    // The speed follows the world's gravity: a quarter of it halves the speed.
    EXPECT_NEAR(glm::length(FlickMath::BallisticVelocity({0, 0, 0}, {0, 1, 3}, 50.0f, 9.81f / 4.0f)), 3.09f, 0.01f);
}

TEST(FlickShot, ReleasePointClamps) {
    struct Case {
        Vec3 in, out;
    };
    const std::vector<Case> cases = {
        {{0.0f, 1.4f, 0.7f}, {0.0f, 1.45f, 0.7f}},   // above 1.35 is thrown at 1.45
        {{0.0f, 1.35f, 0.7f}, {0.0f, 1.35f, 0.7f}},  // the tests are strict
        {{0.0f, 1.3f, 0.7f}, {0.0f, 1.3f, 0.7f}},
        {{0.0f, -1.0f, 0.7f}, {0.0f, -0.7f, 0.7f}},
        {{0.0f, -0.7f, 0.7f}, {0.0f, -0.7f, 0.7f}},
        {{1.2f, 0.5f, 0.7f}, {1.0f, 0.5f, 0.7f}},
        {{-3.0f, 0.5f, 0.7f}, {-1.0f, 0.5f, 0.7f}},
        {{-3.0f, 9.0f, -2.0f}, {-1.0f, 1.45f, -2.0f}},  // z is never changed
    };
    for (const Case& c : cases) {
        const Vec3 got = FlickMath::ClampReleasePoint(c.in);
        EXPECT_TRUE(NearlyEqual(got, c.out)) << c.in.x << ", " << c.in.y << " -> " << got.x << ", " << got.y;
    }
}

// Picking and throwing on the real court.
class Throwing : public ::testing::Test {
protected:
    CourtWorld w;
    Input& input = w->GetInput();

    GameObject& Waiting() {
        GameObject* b = w.AwaitBall();
        EXPECT_NE(b, nullptr);
        return *b;
    }
    static bool Thrown(GameObject& ball) { return ball.GetComponent<RigidBody>()->UseGravity(); }
    Vec2 Sweet() { return w.ScreenOf(kSweetSpot); }
    void Pause(bool on) {
        w.On<PauseController>().pauseOn = on;
        w->GetTime().SetTimeScale(on ? 0.0f : 1.0f);
    }
};

TEST_F(Throwing, ReleaseAboveTheBallThrowsItThroughTheReleasePoint) {
    GameObject& ball = Waiting();
    const Vec3 at = ball.GetTransform().Position();
    w.Press(w.ScreenOf(at));
    EXPECT_TRUE(w.Shot().isItBall);
    EXPECT_TRUE(NearlyEqual(w.Shot().touchedBallPos, at));
    EXPECT_FALSE(Thrown(ball));
    w.Release(Sweet());
    ASSERT_TRUE(Thrown(ball));
    EXPECT_FALSE(w.Shot().isItBall);
    EXPECT_FALSE(ball.GetComponent<Animator>()->Enabled()) << "the idle animation stops";
    const Vec3 release = w.Shot().posFingerUp;
    EXPECT_NEAR(release.x, kSweetSpot.x, 0.01f);
    EXPECT_NEAR(release.y, kSweetSpot.y, 0.01f);
    // No physics step has run since the throw: the body holds the launch velocity (half a step of gravity
    // added, so the stepped flight lies on the arc).
    const Vec3 expected = FlickMath::BallisticVelocity(at, release, 50.0f, 9.81f) + Vec3(0.0f, 0.5f * 9.81f * 0.02f, 0.0f);
    const Vec3 v = ball.GetComponent<RigidBody>()->Velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    EXPECT_NEAR(v.y, expected.y, 1e-3f);
    EXPECT_NEAR(v.z, expected.z, 1e-3f);
}

// A thumb resting on the screen (the pointer, pressed first) and a second finger that flicks.
TEST_F(Throwing, ASecondFingerOnTheBallFlicksWhateverFingerRests) {
    GameObject& ball = Waiting();
    const Vec2 corner(520.0f, 20.0f);
    const Vec2 onBall = w.ScreenOf(ball.GetTransform().Position());
    w.Press(corner);
    ASSERT_FALSE(w.Shot().isItBall);
    // Another finger elsewhere changes nothing; on the ball, it is picked and that finger is followed.
    input.AddOtherPress(TouchPress{TouchId{2}, Vec2(30.0f, 900.0f)});
    w.Frame();
    EXPECT_FALSE(w.Shot().isItBall);
    EXPECT_FALSE(input.TakeFollowed().has_value());
    input.AddOtherPress(TouchPress{TouchId{3}, onBall});
    w.Frame();
    ASSERT_TRUE(w.Shot().isItBall);
    EXPECT_EQ(input.TakeFollowed(), TouchId{3});
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), onBall);
    // A third finger on the ball while it is held takes nothing over.
    input.AddOtherPress(TouchPress{TouchId{4}, onBall});
    w.Frame();
    EXPECT_FALSE(input.TakeFollowed().has_value());
    w.Release(Sweet());
    ASSERT_TRUE(Thrown(ball));
    EXPECT_NEAR(w.Shot().posFingerUp.x, kSweetSpot.x, 0.01f);
    EXPECT_NEAR(w.Shot().posFingerUp.y, kSweetSpot.y, 0.01f);
}

// The resting finger and the flicking one reach the game in the same frame.
TEST_F(Throwing, ASecondFingerOnTheBallFlicksWhenTheFirstLandsInTheSameFrame) {
    GameObject& ball = Waiting();
    input.PointerDown(Vec2(520.0f, 20.0f));
    input.AddOtherPress(TouchPress{TouchId{5}, w.ScreenOf(ball.GetTransform().Position())});
    w.Frame();
    ASSERT_TRUE(w.Shot().isItBall);
    EXPECT_EQ(input.TakeFollowed(), TouchId{5});
    w.Release(Sweet());
    EXPECT_TRUE(Thrown(ball));

    // The resting finger lifts in the frame the flicking one lands: the lift throws nothing.
    w.Run(1.0);
    GameObject& next = Waiting();
    ASSERT_NE(&next, &ball);
    w.Press(Vec2(520.0f, 20.0f));
    input.PointerUp(Vec2(520.0f, 20.0f));
    input.AddOtherPress(TouchPress{TouchId{6}, w.ScreenOf(next.GetTransform().Position())});
    w.Frame();
    EXPECT_TRUE(w.Shot().isItBall);
    EXPECT_FALSE(Thrown(next)) << "the lift was the other finger's";
    w.Release(Sweet());
    EXPECT_TRUE(Thrown(next));
}

TEST_F(Throwing, TheSpinIsAboutTheBallsOwnAxis) {
    std::vector<Vec3> axes;
    for (int i = 0; i < 2; ++i) {
        GameObject& ball = Waiting();
        w.Flick(ball, Sweet());
        ASSERT_TRUE(Thrown(ball));
        const Vec3 expected = ball.GetTransform().Rotation() * Vec3(-1.0f, 0.0f, 0.0f);
        const Vec3 spin = ball.GetComponent<RigidBody>()->AngularVelocity();
        ASSERT_GT(glm::length(spin), 1.0f);
        EXPECT_GT(glm::dot(glm::normalize(spin), expected), 0.999f);
        axes.push_back(glm::normalize(spin));
        w.Run(0.5);
    }
    EXPECT_LT(glm::dot(axes[0], axes[1]), 0.99f) << "the first ball is upright, the next one turned";
}

TEST_F(Throwing, ABallOutsideTheZoneIsNotPicked) {
    Waiting();
    GameObject& loose = w->Instantiate(*w.ball, Vec3(0.4f, 0.6f, -1.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    w.Frame();
    w.Flick(loose, Sweet());
    EXPECT_FALSE(w.Shot().isItBall);
    EXPECT_FALSE(Thrown(loose));
    EXPECT_TRUE(NearlyEqual(loose.GetComponent<RigidBody>()->Velocity(), Vec3(0.0f)));
}

TEST_F(Throwing, HoldingLongerThanTheAimTimeThrowsTowardsWhereTheFingerIs) {
    GameObject& ball = Waiting();
    w.Press(w.ScreenOf(ball.GetTransform().Position()));
    const double pressed = w->GetTime().GameSeconds();
    const Vec2 held = Sweet() + Vec2(10.0f, 20.0f);
    input.PointerMove(held);
    while (!Thrown(ball) && w->GetTime().GameSeconds() < pressed + 1.0) w.Frame();
    ASSERT_TRUE(Thrown(ball));
    EXPECT_TRUE(input.PointerHeld()) << "thrown while the finger is still down";
    const double after = w->GetTime().GameSeconds() - pressed;
    EXPECT_GE(after, FlickMath::kAimSeconds);
    EXPECT_LE(after, FlickMath::kAimSeconds + 2.0 * TestWorld::kFrame + 1e-9);
    const Vec3 expected =
        FlickMath::ClampReleasePoint(w.MainCam().ScreenToWorldPoint(Vec3(held.x, held.y, FlickMath::kReleaseDepth)));
    EXPECT_TRUE(NearlyEqual(w.Shot().posFingerUp, expected));
    // The late release throws nothing more.
    const Vec3 v = ball.GetComponent<RigidBody>()->Velocity();
    w.Release(Sweet() - Vec2(100.0f, 0.0f));
    EXPECT_FALSE(w.Shot().isItBall);
    EXPECT_LT(glm::length(ball.GetComponent<RigidBody>()->Velocity() - v), 0.5f);
}

TEST_F(Throwing, APressOnTheSurroundingsDropsThePick) {
    GameObject& ball = Waiting();
    w.Press(w.ScreenOf(ball.GetTransform().Position()));
    ASSERT_TRUE(w.Shot().isItBall);
    Pause(true);
    w.Release(Sweet());  // ignored: paused
    Pause(false);
    const Vec2 onWall = w.ScreenOf(Vec3(-1.6f, 2.3f, court::kFrontWallZ));  // beside the backboard
    ASSERT_TRUE(w->GetPhysics().Raycast(w.MainCam().ScreenPointToRay(onWall), 100.0f)->object->CompareTag("Exterior"));
    w.Press(onWall);
    EXPECT_FALSE(w.Shot().isItBall);
    w.Release(Sweet());
    w.Run(1.0);
    EXPECT_FALSE(Thrown(ball)) << "the ball waits on, unthrown";
}

TEST_F(Throwing, APressThatHitsNothingChangesNothing) {
    GameObject& ball = Waiting();
    const Vec2 sky(270.0f, 959.0f);
    ASSERT_FALSE(w->GetPhysics().Raycast(w.MainCam().ScreenPointToRay(sky), 1e4f).has_value());

    w.Press(sky);
    EXPECT_FALSE(w.Shot().isItBall);
    EXPECT_FALSE(w.Shot().IsScheduled("StopAiming"));
    EXPECT_FALSE(w.Shot().hit.object);
    w.Release(sky);

    // With a ball picked (its finger lifted while paused), a press on nothing keeps the pick and its aim.
    w.Press(w.ScreenOf(ball.GetTransform().Position()));
    Pause(true);
    w.Release(Sweet());
    Pause(false);
    const size_t pending = w->GetScheduler().PendingCount();
    const Vec3 touched = w.Shot().touchedBallPos;
    w.Press(sky);
    EXPECT_TRUE(w.Shot().isItBall);
    EXPECT_EQ(w->GetScheduler().PendingCount(), pending) << "no new StopAiming";
    EXPECT_EQ(w.Shot().hit.object.Get(), &ball);
    EXPECT_TRUE(NearlyEqual(w.Shot().touchedBallPos, touched));
    w.Release(Sweet());
    EXPECT_TRUE(Thrown(ball));
}

TEST_F(Throwing, NothingHappensWhilePaused) {
    GameObject& ball = Waiting();
    w.Frame();
    const Vec3 before = w.Shot().posFingerUp;
    w.On<PauseController>().pauseOn = true;  // the flag alone: time still runs
    w.Flick(ball, Sweet());
    w.Run(0.5);
    EXPECT_FALSE(w.Shot().isItBall);
    EXPECT_FALSE(Thrown(ball));
    EXPECT_TRUE(NearlyEqual(w.Shot().posFingerUp, before)) << "no pointer refresh";
    EXPECT_FALSE(w.Shot().IsScheduled("StopAiming"));
}

TEST_F(Throwing, ABallPickedBeforeThePauseIsThrownOnlyAfterIt) {
    GameObject& ball = Waiting();
    w.Press(w.ScreenOf(ball.GetTransform().Position()));
    Pause(true);
    w.Release(Sweet());
    w.Run(2.0);
    EXPECT_FALSE(Thrown(ball));
    EXPECT_TRUE(w.Shot().isItBall);
    input.PointerMove(Sweet());
    Pause(false);
    w.Run(0.4);  // the press's StopAiming comes due in game time
    EXPECT_TRUE(Thrown(ball));
}

TEST_F(Throwing, ABallDestroyedWhileHeldIsNeverTouchedAndANewOneCanBePicked) {
    GameObject& ball = Waiting();
    w.Press(w.ScreenOf(ball.GetTransform().Position()));
    ASSERT_TRUE(w.Shot().isItBall);
    w->Destroy(ball);  // a level ends while the finger holds it
    w.Frame();
    w.Release(Sweet());
    w.Run(0.5);
    EXPECT_FALSE(w.Shot().isItBall);

    // The next level's first ball, as the next-level button makes it.
    GameObject& next = w->Instantiate(*w.ball, court::kSpawnPoint, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    w.Run(0.1);
    ASSERT_TRUE(next.GetComponent<IsBallInShotTrigger>()->ballInShotZone);
    w.Flick(next, Sweet());
    EXPECT_TRUE(Thrown(next));
}

}  // namespace
}  // namespace dunk::test
