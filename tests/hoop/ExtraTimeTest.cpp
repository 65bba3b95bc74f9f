// The bonus periods: the panel's timeline, the windows its creator draws over many seeds, the ticks, a
// period that outlasts a frozen game, and the scene's binding that opens them once per level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "flow/StartGame.h"
#include "hoop/ExtraTimeController.h"
#include "hoop/ExtraTimeCreator.h"
#include "match/TimeCounter.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Label.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/Ui.h"
#include "scenes/Celebration.h"
#include "platform/Settings.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

// "GameController" with a clock, the centre anchor, and a creator with the game's panel template.
class BonusRig {
public:
    static EngineDef Seeded(uint64_t seed) {
        EngineDef def;
        def.seed = seed;
        return def;
    }
    explicit BonusRig(uint64_t seed = 1) : w(Seeded(seed)) {
        GameObject& controller = w->CreateObject("GameController");
        clock = &controller.AddComponent<TimeCounter>();
        w->CreateObject("Time3Dtext");
        anchor = &w->CreateObject("CenterAnchor");
        creator = &w->CreateObject("ExtraTimeCreator").AddComponent<ExtraTimeCreator>();
        creator->centerAnchor = *anchor;
        creator->extraTimePanelPrefab = MakeExtraTimePanelTemplate(*w);
        w.Frame();
    }

    // A panel made now; returns the game time of its first frame, when its timeline starts.
    double MakePanel() {
        creator->InstExtraTimePanel();
        w.Frame();
        return w->GetTime().GameSeconds();
    }
    int Plays(const std::string& clip, double from = 0.0) {
        int n = 0;
        for (const PlayRecord& p : w->GetAudio().Plays()) n += p.clip == clip && p.gameTime >= from ? 1 : 0;
        return n;
    }
    GameObject* Find(const std::string& name) { return w->Find(name); }

    TestWorld w;
    TimeCounter* clock = nullptr;
    GameObject* anchor = nullptr;
    ExtraTimeCreator* creator = nullptr;
};

TEST(ExtraTimePanel, Timeline) {
    BonusRig rig;
    const double t0 = rig.MakePanel();
    GameObject* panel = rig.Find("ExtraTimePanel(Clone)");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetTransform().Parent(), &rig.anchor->GetTransform()) << "under the centre anchor";
    GameObject* title = rig.Find("ExtraTimeLbl");
    GameObject* added = rig.Find("AddedTimeLbl");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(added, nullptr);

    struct Step {
        double at;
        const char* what;
        std::function<bool()> done;  // false just before `at`, true just after
    };
    const std::vector<Step> steps = {
        {0.6, "announcement", [&] { return rig.Plays("extra_time") == 1; }},
        {2.0, "second label hidden", [&] { return !added->GetComponent<Label>()->Enabled(); }},
        {2.2, "rise tween", [&] {
             const auto* rise = title->GetComponent<TweenPosition>();
             return rise != nullptr && rise->to == Vec3(0.0f, ExtraTimeController::kRiseBy, 0.0f) && rise->from == Vec3(0.0f);
         }},
        {3.0, "period open, pulsing", [&] {
             const auto* pulse = title->GetComponent<TweenScale>();
             return rig.clock->extraTimePeriod && pulse != nullptr && pulse->style == TweenStyle::PingPong &&
                    pulse->from == Vec3(1.1f, 1.1f, 1.0f) && pulse->to == Vec3(1.3f, 1.3f, 1.0f);
         }},
        {6.0, "period closed with the closing sound", [&] { return !rig.clock->extraTimePeriod && rig.Plays("bell") == 1; }},
        {6.5, "panel gone", [&] { return rig.Find("ExtraTimePanel(Clone)") == nullptr; }},
    };
    for (const Step& s : steps) {
        rig.w.RunUntilGameTime(t0 + s.at - 0.03);
        EXPECT_FALSE(s.done()) << s.what << " too early";
        rig.w.RunUntilGameTime(t0 + s.at + 0.02);
        EXPECT_TRUE(s.done()) << s.what << " at " << s.at << " s";
    }
    EXPECT_EQ(rig.Plays("tick"), 3) << "one tick a second over the 3-second period";
}

// One panel: its period starts 25.5–38 s after the call; two: 15.5–25.5 s and 28.5–38 s. Each period alone
// ticks three times. Both choices come up over the seeds, and the same seed draws the same times.
TEST(ExtraTimeCreator, PeriodWindowsOverManySeeds) {
    int ones = 0, twos = 0;
    std::vector<double> firstRun;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BonusRig rig(seed);
        const double call = rig.w->GetTime().GameSeconds();
        rig.creator->SetPeriodNumbers();
        std::vector<double> starts;
        bool was = false;
        while (rig.w->GetTime().GameSeconds() < call + 42.0) {
            rig.w.Frame();
            const bool now = rig.clock->extraTimePeriod;
            if (now && !was) starts.push_back(rig.w->GetTime().GameSeconds() - call);
            was = now;
        }
        const double slack = 3.0 * TestWorld::kFrame;  // the panel's first frame and the flag's frame
        if (starts.size() == 1) {
            ++ones;
            EXPECT_TRUE(rig.w.Logged(LogLevel::Info, "first choise"));
            EXPECT_GE(starts[0], 25.5);
            EXPECT_LE(starts[0], 38.0 + slack);
        } else {
            ASSERT_EQ(starts.size(), 2u);
            ++twos;
            EXPECT_TRUE(rig.w.Logged(LogLevel::Info, "second choise"));
            EXPECT_GE(starts[0], 15.5);
            EXPECT_LE(starts[0], 25.5 + slack);
            EXPECT_GE(starts[1], 28.5);
            EXPECT_LE(starts[1], 38.0 + slack);
        }
        // Three ticks a period alone. Panels that share the screen tick together: a second panel that
        // appears while the first period still runs ticks in it too, and a first panel in its last half
        // second ticks as the second period opens.
        const int ticks = rig.Plays("tick");
        const bool apart = starts.size() == 1 || starts[1] - 3.0 > starts[0] + 3.0 + slack;
        if (apart) {
            EXPECT_EQ(ticks, 3 * static_cast<int>(starts.size()));
        } else {
            EXPECT_GE(ticks, 6);
            EXPECT_LE(ticks, 9);
        }
        EXPECT_EQ(rig.Plays("bell"), static_cast<int>(starts.size()));
        if (seed == 7) firstRun = starts;
    }
    EXPECT_GT(ones, 10);
    EXPECT_GT(twos, 10);

    BonusRig again(7);
    const double call = again.w->GetTime().GameSeconds();
    again.creator->SetPeriodNumbers();
    std::vector<double> starts;
    bool was = false;
    while (again.w->GetTime().GameSeconds() < call + 42.0) {
        again.w.Frame();
        if (again.clock->extraTimePeriod && !was) starts.push_back(again.w->GetTime().GameSeconds() - call);
        was = again.clock->extraTimePeriod;
    }
    EXPECT_EQ(starts, firstRun) << "the same seed, the same periods";
}

// A panel in its last half second when the next period begins ticks along with the new panel.
TEST(ExtraTimePanel, AnOldPanelTicksInTheNextPeriod) {
    BonusRig rig;
    const double first = rig.MakePanel();
    rig.w.RunUntilGameTime(first + 3.2);
    const double second = rig.MakePanel();
    rig.w.RunUntilGameTime(second + 3.0 + 0.05);  // the second period has begun, the first panel is still up
    ASSERT_NE(rig.Find("ExtraTimePanel(Clone)"), nullptr);
    int ticksNow = 0;
    for (const PlayRecord& p : rig.w->GetAudio().Plays()) ticksNow += p.clip == "tick" && p.gameTime >= second + 2.99 ? 1 : 0;
    EXPECT_EQ(ticksNow, 2) << "both panels tick as the second period opens";
    rig.w.RunUntilGameTime(second + 7.0);
    EXPECT_EQ(rig.Plays("tick", second + 2.99), 4) << "then the second panel alone, once a second";
}

// The level ends (time scale 0) during a period: the flag stays up until game time moves again and the
// panel's end step runs.
TEST(ExtraTimePanel, APeriodOutlastsAFrozenGame) {
    BonusRig rig;
    const double t0 = rig.MakePanel();
    rig.w.RunUntilGameTime(t0 + 4.2);
    ASSERT_TRUE(rig.clock->extraTimePeriod);
    rig.w->GetTime().SetTimeScale(0.0f);
    rig.w.Run(5.0);
    EXPECT_TRUE(rig.clock->extraTimePeriod);
    const int ticks = rig.Plays("tick");
    EXPECT_EQ(ticks, 2) << "no ticks while frozen";
    rig.w->GetTime().SetTimeScale(1.0f);
    rig.w.Run(2.0);
    EXPECT_FALSE(rig.clock->extraTimePeriod);
    EXPECT_EQ(rig.Plays("tick"), 3);
}

// The game scenes draw the panel times once per level, when the level's clock starts.
TEST(ExtraTimeCreator, TheSceneDrawsThePeriodsWhenTheClockStarts) {
    GameWorld w("Game");
    w->GetSettings().SetInt("TutorAvailability", 0);  // the first-shot tutorial would stop the clock
    const StartGame& countdown = w.On<StartGame>();
    ASSERT_EQ(countdown.onClockStarted.size(), 1u);
    EXPECT_EQ(countdown.onClockStarted[0].operation, "SetPeriodNumbers");
    auto draws = [&] {
        int n = 0;
        for (const LogLine& line : w.log.Captured()) n += line.text == "first choise" || line.text == "second choise" ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(w.RunUntil([&] { return w.On<TimeCounter>().startLvlTimeCount; }));
    w.Frame();
    EXPECT_EQ(draws(), 1);
    EXPECT_TRUE(w.On<ExtraTimeCreator>("ExtraTimeCreator").IsScheduled("InstExtraTimePanel"));
    w.Run(10.0);
    EXPECT_EQ(draws(), 1) << "not again while the level runs";
}

}  // namespace
}  // namespace dunk::test
