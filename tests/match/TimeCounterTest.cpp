#include <gtest/gtest.h>

#include <ostream>

#include "TestWorld.h"
#include "match/TimeCounter.h"
#include "platform/scene/Text3D.h"

namespace dunk::test {
namespace {

// The clock on its own: a controller with TimeCounter and the clock's 3D text.
struct Clock {
    TestWorld w;
    TimeCounter* clock = nullptr;
    Text3D* text = nullptr;

    Clock() {
        {
            Engine::BuildScope scope(*w);
            text = &w->CreateObject("Time3Dtext").AddComponent<Text3D>();
            text->text = "40";
            clock = &w->CreateObject("GameController").AddComponent<TimeCounter>();
        }
        w.Frame(0.02);  // starts the components (this frame's physics step comes before that)
    }
    // Steps the world by whole physics steps (0.02 s frames).
    void Steps(int n) {
        for (int i = 0; i < n; ++i) w.Frame(0.02);
    }
};

TEST(Clock, WaitsUntilStartedThenShows40ForTheWholeFirstSecond) {
    Clock c;
    c.clock->timeForShowing = 7;  // whatever it held before
    c.Steps(100);
    EXPECT_EQ(c.clock->timeForShowing, 7) << "not running: nothing changes";
    EXPECT_EQ(c.text->text, "40");

    c.clock->startLvlTimeCount = true;
    c.Steps(1);
    EXPECT_EQ(c.clock->timeForShowing, 40);
    EXPECT_EQ(c.text->text, "40");
    EXPECT_FALSE(c.clock->startGetStTime);
    c.Steps(49);  // 0.98 s after the first tick
    EXPECT_EQ(c.clock->timeForShowing, 40);
    c.Steps(1);  // exactly 1 s
    EXPECT_EQ(c.clock->timeForShowing, 39);
    EXPECT_EQ(c.text->text, "39");
    c.Steps(39 * 50);
    EXPECT_EQ(c.clock->timeForShowing, 0) << "40 s after the first tick";
    EXPECT_EQ(c.text->text, "0");
}

TEST(Clock, APauseHoldsItAndItGoesOnFromTheSameValue) {
    Clock c;
    c.clock->startLvlTimeCount = true;
    c.Steps(1 + 5 * 50);
    ASSERT_EQ(c.clock->timeForShowing, 35);
    c.w->GetTime().SetTimeScale(0.0f);
    c.w.Run(30.0);
    EXPECT_EQ(c.clock->timeForShowing, 35);
    c.w->GetTime().SetTimeScale(1.0f);
    c.Steps(50);
    EXPECT_EQ(c.clock->timeForShowing, 34);
}

struct BonusCase {
    int secondsLeft;
    int bonus;  // what a basket in a bonus period adds: min(10, 40 − seconds left)
    int shownAfter;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.secondsLeft << " s left"; }

class ClockBonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(ClockBonus, BonusSecondsLengthenTheLevel) {
    const BonusCase& b = GetParam();
    Clock c;
    c.clock->startLvlTimeCount = true;
    c.Steps(1 + (40 - b.secondsLeft) * 50);
    ASSERT_EQ(c.clock->timeForShowing, b.secondsLeft);
    c.clock->extraTime += b.bonus;
    c.Steps(1);
    EXPECT_EQ(c.clock->timeForShowing, b.shownAfter);
    EXPECT_EQ(c.text->text, std::to_string(b.shownAfter));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockBonus,
                         ::testing::Values(BonusCase{35, 5, 40}, BonusCase{20, 10, 30}, BonusCase{40, 0, 40}));

TEST(Clock, ANewLevelStartsAt40AndDropsTheBonus) {
    Clock c;
    c.clock->startLvlTimeCount = true;
    c.Steps(1 + 20 * 50);
    c.clock->extraTime = 10;
    c.Steps(1);
    ASSERT_EQ(c.clock->timeForShowing, 30);
    // What the next-level button does: re-arm the start time.
    c.clock->startGetStTime = true;
    c.Steps(1);
    EXPECT_EQ(c.clock->timeForShowing, 40);
    EXPECT_EQ(c.clock->extraTime, 0);
}

}  // namespace
}  // namespace dunk::test
