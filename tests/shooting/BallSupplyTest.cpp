// The ball supply on the real court (first ball, next ball after each throw, a ball that comes back),
// the contact sounds, the gutter that removes spent balls and the sweeper.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtx/euler_angles.hpp>

#include "TestWorld.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/RigidBody.h"
#include "scenes/CourtWorld.h"
#include "shooting/BallSounds.h"
#include "shooting/DebugDirtyBalls.h"
#include "shooting/DestroyFloorTriger.h"
#include "shooting/ShotTriggerController.h"

namespace dunk::test {
namespace {

ShotTriggerController& Zone(CourtWorld& w) { return *w.court.shotZone->GetComponent<ShotTriggerController>(); }

TEST(BallSupply, TheFirstBallWaitsForTheClock) {
    CourtWorld w(/*clockRuns=*/false);
    w.Run(3.0);
    EXPECT_EQ(w.BallCount(), 0u);
    w.On<TimeCounter>().startLvlTimeCount = true;
    w.Frame();
    ASSERT_EQ(w.BallCount(), 1u);
    GameObject& ball = *w->FindAllWithTag("Ball")[0];
    EXPECT_EQ(ball.Name(), "BallPhysical(Clone)");
    EXPECT_TRUE(NearlyEqual(ball.GetTransform().Position(), court::kSpawnPoint));
    EXPECT_TRUE(NearlyEqual(ball.GetTransform().Rotation() * Vec3(0, 0, 1), Vec3(0, 0, 1))) << "upright";
    w.Run(0.1);
    EXPECT_TRUE(ball.GetComponent<IsBallInShotTrigger>()->ballInShotZone);
    EXPECT_TRUE(Zone(w).ballInShotZone);
    EXPECT_TRUE(Zone(w).ballStayInShotZone);
    w.Run(3.0);
    EXPECT_EQ(w.BallCount(), 1u) << "it floats, waiting, and no other comes";
    EXPECT_TRUE(NearlyEqual(ball.GetTransform().Position(), court::kSpawnPoint));
}

TEST(BallSupply, EachThrowBringsExactlyOneNewBallTurnedByAnglesUpTo90) {
    CourtWorld w;
    std::vector<Vec3> angles;
    for (int i = 0; i < 6; ++i) {
        GameObject* waiting = w.AwaitBall();
        ASSERT_NE(waiting, nullptr);
        Handle<GameObject> thrown(waiting);
        w.Flick(*waiting, w.ScreenOf(kSweetSpot) + Vec2(8.0f * i, 0.0f));
        double left = -1.0;
        GameObject* next = nullptr;
        for (int f = 0; f < 120 && next == nullptr; ++f) {
            if (left < 0.0 && !Zone(w).ballInShotZone) left = w->GetTime().GameSeconds();
            w.Frame();
            for (GameObject* b : w->FindAllWithTag("Ball")) {
                if (b != thrown.Get()) next = b;
            }
        }
        ASSERT_GE(left, 0.0) << "the thrown ball left the zone";
        ASSERT_NE(next, nullptr);
        const double after = w->GetTime().GameSeconds() - left;
        EXPECT_GE(after, ShotTriggerController::kNextBallDelay - 1e-6);
        EXPECT_LE(after, ShotTriggerController::kNextBallDelay + 2.0 * TestWorld::kFrame + 1e-6);
        EXPECT_TRUE(NearlyEqual(next->GetTransform().Position(), court::kSpawnPoint));
        float y = 0, x = 0, z = 0;  // our Euler order: z, then x, then y
        glm::extractEulerAngleYXZ(glm::mat4_cast(next->GetTransform().Rotation()), y, x, z);
        angles.push_back(glm::degrees(Vec3(x, y, z)));
        // Until the thrown ball is gone, the new one stays the only other ball.
        while (thrown && w->GetTime().GameSeconds() < left + 8.0) {
            w.Frame();
            size_t others = 0;
            for (GameObject* b : w->FindAllWithTag("Ball")) others += b != thrown.Get() ? 1 : 0;
            ASSERT_EQ(others, 1u) << "exactly one new ball";
        }
        EXPECT_FALSE(thrown);
    }
    for (const Vec3& a : angles) {
        for (float v : {a.x, a.y, a.z}) {
            EXPECT_GE(v, -0.01f);
            EXPECT_LE(v, 90.01f);
        }
    }
    EXPECT_FALSE(NearlyEqual(angles[0], angles[1])) << "drawn afresh for every ball";
}

// A thrown ball that is back in the zone when the 0.2 s are over makes no new ball; it can be thrown again,
// and the new ball follows when it leaves for good. On this court a ball cannot roll back up into the zone
// (the floor falls away from it), so the test puts it back, floating, as a weak throw would leave it.
TEST(BallSupply, AThrownBallBackInTheZoneMakesNoNewBall) {
    CourtWorld w;
    GameObject* waiting = w.AwaitBall();
    ASSERT_NE(waiting, nullptr);
    Handle<GameObject> thrown(waiting);
    w.Flick(*waiting, w.ScreenOf(kSweetSpot));
    while (Zone(w).ballInShotZone) w.Frame();
    w.Run(0.1);
    ASSERT_EQ(w.BallCount(), 1u);
    RigidBody& body = *thrown->GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity(Vec3(0.0f));
    thrown->GetTransform().SetPosition(court::kSpawnPoint);
    w.Run(1.0);
    EXPECT_EQ(w.BallCount(), 1u) << "the ball came back within the 0.2 s: no new ball";
    EXPECT_TRUE(Zone(w).ballInShotZone);
    ASSERT_TRUE(thrown->GetComponent<IsBallInShotTrigger>()->ballInShotZone) << "it waits to be picked again";

    w.Flick(*thrown, w.ScreenOf(kSweetSpot));
    EXPECT_TRUE(body.UseGravity()) << "thrown again";
    w.Run(0.5);
    ASSERT_EQ(w.BallCount(), 2u);
    EXPECT_NE(w.WaitingBall(), nullptr);
    EXPECT_NE(w.WaitingBall(), thrown.Get());
}

// A ball dropped onto boxes with the names the sounds know, and one through the bottom marker.
// Every ball of a level comes from the one maker, which refuses while the level clock is stopped (between
// levels: what a late throw scheduled) and while a ball is in the zone; a ball it makes counts as in the
// zone from its first frame, before the physics has seen it.
TEST(BallSupply, TheMakerRefusesBetweenLevelsAndWhileTheZoneIsTaken) {
    struct Case {
        const char* name;
        bool clockRuns, inZone, stayInZone, makes;
    };
    const Case cases[] = {
        {"clock runs, zone empty", true, false, false, true},
        {"clock stopped", false, false, false, false},
        {"a ball entered the zone", true, true, false, false},
        {"a ball reported in the zone", true, false, true, false},
    };
    for (const Case& c : cases) {
        CourtWorld w(/*clockRuns=*/false);
        w.Frame();
        ASSERT_EQ(w.BallCount(), 0u) << c.name;
        w.On<TimeCounter>().startLvlTimeCount = c.clockRuns;
        Zone(w).ballInShotZone = c.inZone;
        Zone(w).ballStayInShotZone = c.stayInZone;
        CreateNewBall& supply = w.On<CreateNewBall>();
        supply.isInitCompl = true;  // the level's first ball is not the question here
        GameObject* ball = supply.MakeBall(CreateNewBall::Turn::Random);
        EXPECT_EQ(ball != nullptr, c.makes) << c.name;
        EXPECT_EQ(w.BallCount(), c.makes ? 1u : 0u) << c.name;
        if (!c.makes) continue;
        EXPECT_TRUE(NearlyEqual(ball->GetTransform().Position(), court::kSpawnPoint)) << c.name;
        EXPECT_TRUE(Zone(w).ballInShotZone) << c.name;
        EXPECT_EQ(supply.MakeBall(CreateNewBall::Turn::Upright), nullptr) << c.name << ": a second one at once";
        w.Run(1.0);
        EXPECT_EQ(w.BallCount(), 1u) << c.name;
    }
}

TEST(BallSounds, PlaysTheClipOfWhatItTouches) {
    struct Case {
        const char* object;
        bool trigger;
        const char* clip;  // nullptr: none
    };
    const std::vector<Case> cases = {
        {"FloorPhysic", false, "hit"},         {"FrontWall", false, "hit"},   {"RingPhisical", false, "ring"},
        {"DefenseBasket", false, "ring"},      {"Net", false, nullptr},       {"BottomScoreCountMarker", true, "grid"},
        {"TopScoreCountMarker", true, nullptr},
    };
    for (const Case& c : cases) {
        TestWorld w;
        GameObject& target = w->CreateObject(c.object);
        Collider& box = target.AddComponent<Collider>();
        box.AddBox(Vec3(1.0f, 0.05f, 1.0f));
        box.isTrigger = c.trigger;
        GameObject* ball = nullptr;
        {
            Engine::BuildScope scope(*w);
            ball = &w->CreateObject("BallPhysical(Clone)");
            ball->SetTag("Ball");
            ball->GetTransform().SetPosition(Vec3(0.0f, 0.5f, 0.0f));
            ball->AddComponent<Collider>().AddSphere(0.1f);
            ball->AddComponent<RigidBody>().continuousCollision = true;
            ball->AddComponent<AudioSource>();
            BallSounds& sounds = ball->AddComponent<BallSounds>();
            for (auto [clip, name] : {std::pair{&sounds.ballHit1, "hit"}, {&sounds.ringHit02, "ring"}, {&sounds.grid02, "grid"}}) {
                auto data = std::make_shared<AudioClipData>();
                data->name = name;
                *clip = data;
            }
        }
        w.Run(0.6);
        const auto& plays = w->GetAudio().Plays();
        if (c.clip == nullptr) {
            EXPECT_TRUE(plays.empty()) << c.object;
        } else {
            ASSERT_FALSE(plays.empty()) << c.object;
            EXPECT_EQ(plays[0].clip, c.clip) << c.object;
            EXPECT_EQ(plays[0].object, "BallPhysical(Clone)");
        }
    }
}

TEST(DestroyFloorTriger, RemovesBallsThatHitItAndNothingElse) {
    TestWorld w;
    GameObject& gutter = w->CreateObject("Gutter");
    gutter.AddComponent<Collider>().AddBox(Vec3(2.0f, 0.05f, 2.0f));
    gutter.AddComponent<DestroyFloorTriger>();
    const auto drop = [&w](const char* tag, float x) -> GameObject& {
        Engine::BuildScope scope(*w);
        GameObject& o = w->CreateObject(tag);
        o.SetTag(tag);
        o.GetTransform().SetPosition(Vec3(x, 0.5f, 0.0f));
        o.AddComponent<Collider>().AddSphere(0.1f);
        o.AddComponent<RigidBody>();
        return o;
    };
    Handle<GameObject> ball(drop("Ball", -0.5f));
    Handle<GameObject> other(drop("Untagged", 0.5f));
    while (ball && w->GetTime().GameSeconds() < 2.0) w.Frame();
    EXPECT_FALSE(ball) << "the ball is gone";
    EXPECT_LT(w->GetTime().GameSeconds(), 0.5) << "at its first touch";
    w.Run(1.0);
    ASSERT_TRUE(other);
    EXPECT_NEAR(other->GetTransform().Position().y, 0.15f, 0.02f) << "lying on it";
}

TEST(DebugDirtyBalls, WhileActiveRemovesTheOldestBallEveryFifthOfASecond) {
    TestWorld w;
    const TemplateRef ball = MakeTemplate("BallPhysical", [](GameObject& root) { root.SetTag("Ball"); });
    std::vector<Handle<GameObject>> balls;
    for (int i = 0; i < 3; ++i) balls.emplace_back(w->Instantiate(*ball, Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f)));
    GameObject& sweeper = w->CreateObject("Sweeper");
    sweeper.AddComponent<DebugDirtyBalls>();
    sweeper.SetActive(false);
    w.Run(1.0);
    EXPECT_EQ(w->FindAllWithTag("Ball").size(), 3u) << "inactive: nothing";

    sweeper.SetActive(true);
    w.Frame();
    w.Frame();
    EXPECT_FALSE(balls[0]) << "the oldest first";
    EXPECT_TRUE(balls[1]);
    w.Run(0.1);
    EXPECT_TRUE(balls[1]) << "not before 0.2 s";
    w.Run(0.15);
    EXPECT_FALSE(balls[1]);
    w.Run(0.25);
    EXPECT_FALSE(balls[2]);
    w.Run(0.5);  // nothing left: it only moves its next time on
    EXPECT_GT(sweeper.GetComponent<DebugDirtyBalls>()->deltaTime, w->GetTime().GameSeconds());
}

}  // namespace
}  // namespace dunk::test
