#include <gtest/gtest.h>

#include <vector>

#include "match/NextLvl.h"
#include "match/ScoreSistem.h"
#include "match/TimeCounter.h"
#include "scenes/GameWorld.h"
#include "tutorial/StartTutor.h"

namespace dunk::test {
namespace {

// When each step of the opening was first seen, in game seconds (−1: never).
struct Timeline {
    double camera = -1.0;  // the game camera took over from the intro camera
    double ready = -1.0;   // READY shown
    double go = -1.0;      // GO shown, READY hidden
    double clock = -1.0;   // GO hidden, the level clock running
    double tutor = -1.0;   // the tutorial asked to show itself
};

void Note(double& at, bool happened, double now) {
    if (happened && at < 0.0) at = now;
}

void Observe(GameWorld& w, Timeline& t) {
    const double now = w.GameTime();
    Note(t.camera, w.Shown("MainCamera") && !w.Shown("IntroCamera"), now);
    Note(t.ready, w.Shown("ReadyTextLatin"), now);
    Note(t.go, w.Shown("GoTextLatin") && !w.Shown("ReadyTextLatin"), now);
    Note(t.clock, w.On<TimeCounter>().startLvlTimeCount && !w.Shown("GoTextLatin"), now);
    Note(t.tutor, w.On<StartTutor>().startShowTutor, now);
}

// Runs until `until` game seconds, pressing on the court at each of `touches`.
Timeline Play(GameWorld& w, std::vector<double> touches, double until) {
    Timeline t;
    Observe(w, t);
    size_t next = 0;
    while (w.GameTime() < until) {
        const bool touch = next < touches.size() && w.GameTime() >= touches[next];
        if (touch) {
            ++next;
            w->GetInput().PointerDown(Vec2(270.0f, 300.0f));
        }
        w.Frame();
        if (touch) w->GetInput().PointerUp(Vec2(270.0f, 300.0f));
        Observe(w, t);
    }
    return t;
}

constexpr double kSlack = 2.0 / 60.0;  // a step shows in the frame that crosses its time

struct OpeningCase {
    const char* name;
    std::vector<double> touches;
    Timeline expected;
    bool skipped;  // "Touch SCREEN" logged
};

std::ostream& operator<<(std::ostream& os, const OpeningCase& c) { return os << c.name; }

class Opening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(Opening, FollowsItsTimeline) {
    const OpeningCase& c = GetParam();
    GameWorld w("Game");
    ASSERT_TRUE(w.Shown("IntroCamera"));
    ASSERT_FALSE(w.Shown("MainCamera"));
    ASSERT_FALSE(w.Shown("ReadyTextLatin"));
    ASSERT_FALSE(w.Shown("GoTextLatin"));
    const Timeline t = Play(w, c.touches, 9.0);
    EXPECT_NEAR(t.camera, c.expected.camera, kSlack);
    EXPECT_NEAR(t.ready, c.expected.ready, kSlack);
    EXPECT_NEAR(t.go, c.expected.go, kSlack);
    EXPECT_NEAR(t.clock, c.expected.clock, kSlack);
    EXPECT_NEAR(t.tutor, c.expected.tutor, kSlack);
    EXPECT_EQ(w.Logged(LogLevel::Info, "Touch SCREEN"), c.skipped);
    EXPECT_FALSE(w.Covers("FadeStartScreen1"));
    EXPECT_FALSE(w.Covers("FadeStartScreen2")) << "both curtains are out of sight once play starts";
    EXPECT_FALSE(w.Shown("FadeStartScreen2"));
}

INSTANTIATE_TEST_SUITE_P(
    Level1, Opening,
    ::testing::Values(OpeningCase{"NoTouch", {}, {3.3, 4.4, 5.9, 6.7, 7.5}, false},
                      OpeningCase{"TouchAt1s", {1.0}, {1.0, 1.0, 2.5, 3.3, 4.1}, true},
                      OpeningCase{"TouchAt4s", {4.0}, {3.3, 4.0, 5.5, 6.3, 7.1}, true},
                      OpeningCase{"TouchAt4_4sChangesNothing", {4.4}, {3.3, 4.4, 5.9, 6.7, 7.5}, false},
                      OpeningCase{"SecondTouchChangesNothing", {1.0, 2.0}, {1.0, 1.0, 2.5, 3.3, 4.1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Opening, LaterLevelsCountDownAtOnceWithoutIntroOrSkip) {
    GameWorld w("Game");
    w.On<ScoreSistem>().curScore = 30;
    ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome == "completed"; }));
    w.On<StartTutor>().startShowTutor = false;  // the tutorial would have taken level 1's request
    w.log.ClearCaptured();
    const double pressedAt = w.GameTime();
    w.Click("NextLvlBtn");
    // A press during the countdown of a later level is no skip.
    const Timeline t = Play(w, {pressedAt + 0.5}, pressedAt + 4.0);
    EXPECT_NEAR(t.ready, pressedAt, kSlack);
    EXPECT_NEAR(t.go, pressedAt + 1.5, kSlack);
    EXPECT_NEAR(t.clock, pressedAt + 2.3, kSlack);
    EXPECT_NEAR(t.tutor, pressedAt + 3.1, kSlack);
    EXPECT_FALSE(w.Logged(LogLevel::Info, "Touch SCREEN"));
}

}  // namespace
}  // namespace dunk::test
