// The real game scene played by flicks through Engine::GetInput(): the first ball comes once the
// countdown has started the clock, baskets at the sweet spot complete level 1, and after the next-level
// button the next level's first ball waits in the zone and can be thrown.
#include <gtest/gtest.h>

#include "hoop/ScoreCount.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "match/TimeCounter.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Camera.h"
#include "scenes/GameWorld.h"
#include "shooting/IsBallInShotTrigger.h"

namespace dunk::test {
namespace {

constexpr Vec3 kSweetSpot{0.04f, 0.98f, 0.70f};

// The ball waiting in the zone, not counting `thrown` (a thrown ball keeps its zone flag until it is out).
GameObject* WaitingBall(Engine& engine, const Handle<GameObject>& thrown = {}) {
    for (GameObject* b : engine.FindAllWithTag("Ball")) {
        if (b != thrown.Get() && b->GetComponent<IsBallInShotTrigger>()->ballInShotZone) return b;
    }
    return nullptr;
}

// Press on the waiting ball, lift the finger one frame later on the sweet spot of the hoop where it is.
void FlickAtTheHoop(GameWorld& w, GameObject& ball) {
    Camera& camera = *w->MainCamera();
    const Vec3 hoop = w.Any("Hoop")->GetTransform().Position();
    w->GetInput().PointerDown(Vec2(camera.WorldToScreenPoint(ball.GetTransform().Position())));
    w.Frame();
    const Vec2 release(camera.WorldToScreenPoint(kSweetSpot + hoop));
    w->GetInput().PointerMove(release);
    w->GetInput().PointerUp(release);
    w.Frame();
}

TEST(GamePlay, FlicksAtTheSweetSpotWinLevelOneAndTheNextLevelGetsItsBall) {
    GameWorld w("Game");
    EXPECT_EQ(w->FindAllWithTag("Ball").size(), 0u);
    ASSERT_TRUE(w.RunUntil([&] { return WaitingBall(*w) != nullptr; }, 15.0));
    EXPECT_TRUE(w.On<TimeCounter>().startLvlTimeCount) << "the first ball waits for the clock";

    NextLvl& judgement = w.On<NextLvl>();
    int throws = 0;
    Handle<GameObject> last;
    while (judgement.outcome == "none" && w.On<ScoreSistem>().curScore < 30 && throws < 40) {
        ASSERT_TRUE(w.RunUntil([&] { return WaitingBall(*w, last) != nullptr; }, 5.0));
        last = WaitingBall(*w, last);
        FlickAtTheHoop(w, *last);
        ++throws;
    }
    EXPECT_GE(w.On<ScoreSistem>().curScore, 30);
    EXPECT_EQ(w.On<Statistic>().successShootsInCurGame * 2, w.On<ScoreSistem>().curScore)
        << "every basket with more than 10 s left is worth 2";
    ASSERT_TRUE(w.RunUntil([&] { return judgement.outcome != "none"; }, 45.0));
    EXPECT_EQ(judgement.outcome, "completed");
    EXPECT_EQ(w->FindAllWithTag("Ball").size(), 0u) << "the judgement removed every ball";
    EXPECT_EQ(w.On<Statistic>().totalShootsInCurGame, throws) << "each throw counted once";
    EXPECT_EQ(w.On<Statistic>().successShootsInCurGame, throws) << "and each one went in";

    w.Click("NextLvlBtn");
    EXPECT_EQ(w.On<LevelsController>().currentLevel, 2);
    ASSERT_TRUE(w.RunUntil([&] { return WaitingBall(*w) != nullptr; }, 6.0)) << "the next level's first ball";
    EXPECT_EQ(w->FindAllWithTag("Ball").size(), 1u);
    GameObject& ball = *WaitingBall(*w);
    FlickAtTheHoop(w, ball);
    EXPECT_TRUE(ball.GetComponent<RigidBody>()->UseGravity()) << "thrown";
    const Handle<GameObject> thrown(ball);
    ASSERT_TRUE(w.RunUntil([&] { return WaitingBall(*w, thrown) != nullptr; }, 2.0)) << "and the supply goes on";
}

}  // namespace
}  // namespace dunk::test
