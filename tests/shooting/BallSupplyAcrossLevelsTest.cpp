// The ball supply across a level's end on the real game scenes: whatever the player threw in the last
// second of a level, exactly one ball waits in the zone when the next level's clock starts, and no other
// ball comes while it waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "match/NextLvl.h"
#include "match/ScoreSistem.h"
#include "match/TimeCounter.h"
#include "platform/scene/Camera.h"
#include "scenes/GameWorld.h"
#include "shooting/IsBallInShotTrigger.h"

namespace dunk::test {
namespace {

constexpr Vec3 kSweetSpotAtRest{0.04f, 0.98f, 0.70f};  // release point over the rim at rest

size_t Balls(GameWorld& w) { return w->FindAllWithTag("Ball").size(); }

size_t WaitingBalls(GameWorld& w) {
    size_t n = 0;
    for (GameObject* b : w->FindAllWithTag("Ball")) n += b->GetComponent<IsBallInShotTrigger>()->ballInShotZone ? 1 : 0;
    return n;
}

// Press on the waiting ball and lift the finger over the rim one frame later.
void Flick(GameWorld& w) {
    GameObject* ball = nullptr;
    for (GameObject* b : w->FindAllWithTag("Ball")) {
        if (b->GetComponent<IsBallInShotTrigger>()->ballInShotZone) ball = b;
    }
    ASSERT_NE(ball, nullptr) << "a ball waits to be thrown";
    Camera& camera = *w->MainCamera();
    const Vec3 hoop = w.Any("Hoop")->GetTransform().Position();
    w->GetInput().PointerDown(Vec2(camera.WorldToScreenPoint(ball->GetTransform().Position())));
    w.Frame();
    const Vec2 release(camera.WorldToScreenPoint(kSweetSpotAtRest + hoop));
    w->GetInput().PointerMove(release);
    w->GetInput().PointerUp(release);
    w.Frame();
}

struct LateThrow {
    const char* scene;
    double lead;  // seconds of game time between the release and the judgement; < 0: no throw
};

std::ostream& operator<<(std::ostream& os, const LateThrow& c) { return os << c.scene << " " << c.lead; }

class LevelsFirstBall : public ::testing::TestWithParam<LateThrow> {};

TEST_P(LevelsFirstBall, OneBallWaitsWhenTheNextClockStartsWhateverWasThrownLate) {
    const LateThrow& c = GetParam();
    GameWorld w(c.scene);
    w.On<ScoreSistem>().curScore = 60;  // enough for level 1 in both modes
    TimeCounter& clock = w.On<TimeCounter>();
    ASSERT_TRUE(w.RunUntil([&] { return clock.startLvlTimeCount; }, 15.0));
    const double judgedAt = w->GetTime().PhysicsSeconds() + TimeCounter::totalLvlTime;

    // The flick takes two frames: pressed two frames before the moment of release.
    w.RunUntilGameTime(judgedAt - std::max(c.lead, 0.0) - 2.0 * TestWorld::kFrame);
    if (c.lead >= 0.0) Flick(w);
    NextLvl& judgement = w.On<NextLvl>();
    ASSERT_TRUE(w.RunUntil([&] { return judgement.outcome != "none"; }, 5.0));
    ASSERT_NEAR(w->GetTime().PhysicsSeconds(), judgedAt, 3.0 * TestWorld::kFrame) << "judged when planned, no bonus seconds";
    ASSERT_EQ(judgement.outcome, "completed");
    w.Run(1.5);  // both modes stand still by now
    ASSERT_FLOAT_EQ(w.TimeScale(), 0.0f);

    w.Click("NextLvlBtn");
    size_t duringCountdown = 0;
    ASSERT_TRUE(w.RunUntil(
        [&] {
            duringCountdown = std::max(duringCountdown, Balls(w));
            return clock.startLvlTimeCount;
        },
        5.0));
    EXPECT_EQ(duringCountdown, 0u) << "no ball of the old level's supply during the countdown";
    w.Frame();  // the clock has run for one frame
    EXPECT_EQ(Balls(w), 1u) << "when the clock starts";
    w.Run(0.2);
    EXPECT_EQ(WaitingBalls(w), 1u) << "it waits in the zone";

    size_t most = 0;
    const double until = w.GameTime() + 10.0;
    while (w.GameTime() < until) {
        w.Frame();
        most = std::max(most, Balls(w));
    }
    EXPECT_EQ(most, 1u) << "no ball is made while one waits";
    EXPECT_EQ(Balls(w), 1u) << "10 s after the clock started";
    EXPECT_EQ(WaitingBalls(w), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    LastSecond, LevelsFirstBall,
    ::testing::Values(LateThrow{"Game", -1.0}, LateThrow{"Game", 0.9}, LateThrow{"Game", 0.5},
                      LateThrow{"Game", 0.3}, LateThrow{"Game", 0.2}, LateThrow{"Game", 0.1},
                      LateThrow{"Game", 0.05}, LateThrow{"Game", 0.0}, LateThrow{"SpreeModGame", -1.0},
                      LateThrow{"SpreeModGame", 0.9}, LateThrow{"SpreeModGame", 0.5},
                      LateThrow{"SpreeModGame", 0.3}, LateThrow{"SpreeModGame", 0.2},
                      LateThrow{"SpreeModGame", 0.1}, LateThrow{"SpreeModGame", 0.05},
                      LateThrow{"SpreeModGame", 0.0}),
    [](const auto& info) {
        const LateThrow& c = info.param;
        std::string name = std::string(c.scene == std::string("Game") ? "Standard" : "Spree");
        if (c.lead < 0.0) return name + "_NoLateThrow";
        return name + "_Released" + std::to_string(static_cast<int>(c.lead * 100.0 + 0.5)) + "csBefore";
    });

}  // namespace
}  // namespace dunk::test
