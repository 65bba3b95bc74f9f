// Basket detection and award on a ball falling through real trigger boxes: a top marker, a bottom marker
// and a multiplier trigger stacked on the y axis, with the match state on "GameController".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "hoop/DestroyExtraSecondsPanel.h"
#include "hoop/GoalRing.h"
#include "hoop/ScoreCount.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "match/TimeCounter.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Label.h"

namespace dunk::test {
namespace {

// Ten zero samples are enough, because the tests tell plays apart by the clip's name, which comes
// back in PlayRecord::clip.
AudioClip Clip(const std::string& name) {
    auto data = std::make_shared<AudioClipData>();
    data->name = name;
    data->samples.assign(10, 0);
    return data;
}

// The defaults describe a standard game with 25 s shown, where a basket is worth two points and
// adds no bonus seconds. Tests override fields by designated initialisers, which have to follow
// the order of declaration here.
struct RigOptions {
    std::string scene = "Game";
    int32_t timeForShowing = 25;
    bool extraTimePeriod = false;
    bool withGoalRing = true;
};

// The match state on "GameController", the overlay anchor and the three triggers. The clock is not
// running, so `timeForShowing` stays as set.
class ScoreRig {
public:
    // Loading the scene calls Build, which reads `options` and fills the pointers below, so a test
    // can use them as soon as the rig exists. The label template is made before the ball template,
    // whose ScoreCount receives it as the prefab for the added seconds.
    explicit ScoreRig(RigOptions o = {}) : options(std::move(o)) {
        w->Scenes().Register(options.scene, [this](Engine& e) { Build(e); });
        w->LoadSceneNow(options.scene);
        label = MakeTemplate("AddedSeconds", [](GameObject& root) {
            root.AddComponent<Label>().text = "+ TIME";
            root.AddComponent<DestroyExtraSecondsPanel>();
        });
        ball = MakeTemplate("BallPhysical", [this](GameObject& root) {
            root.SetTag("Ball");
            root.AddComponent<Collider>().AddSphere(0.1f);
            root.AddComponent<RigidBody>().continuousCollision = true;
            root.AddComponent<AudioSource>();
            ScoreCount& s = root.AddComponent<ScoreCount>();
            s.shotScoreSound = Clip("score");
            s.extraTimeLblPrefab = label;
            // The array of addresses gives the eight voice members the names voice0 to voice7. The
            // shared prefix lets VoicePlays count a voice line whichever of the eight was played.
            AudioClip* voices[] = {&s.goodJob, &s.heyLookAtThat, &s.nice, &s.lightApplause,
                                   &s.ohYes,   &s.ok,            &s.yeahILikeThisGame, &s.youreGotIt};
            for (int i = 0; i < 8; ++i) *voices[i] = Clip("voice" + std::to_string(i));
        });
    }

    void Build(Engine& e) {
        GameObject& controller = e.CreateObject("GameController");
        score = &controller.AddComponent<ScoreSistem>();
        stats = &controller.AddComponent<Statistic>();
        clock = &controller.AddComponent<TimeCounter>();
        clock->timeForShowing = options.timeForShowing;
        clock->extraTimePeriod = options.extraTimePeriod;
        if (options.withGoalRing) {
            goalRing = &controller.AddComponent<GoalRing>();
            goalRing->SetEnabled(false);  // the request stays up for the test to see
        }
        e.CreateObject("Time3Dtext");
        anchor = &e.CreateObject("CenterAnchor");
        Trigger(e, "TopScoreCountMarker", 1.0f);
        Trigger(e, "BottomScoreCountMarker", 0.6f);
        Trigger(e, "MultiplierTrigger", 0.2f);
    }

    // A trigger reports the overlap without pushing the ball back, so the straight path set up by
    // Launch continues through all the boxes and positions can be worked out from speed and time.
    static void Trigger(Engine& e, const char* name, float y) {
        GameObject& o = e.CreateObject(name);
        o.GetTransform().SetPosition(Vec3(0.0f, y, 0.0f));
        Collider& c = o.AddComponent<Collider>();
        c.AddBox(Vec3(0.3f, 0.05f, 0.3f));
        c.isTrigger = true;
    }

    // A ball at `from` moving at `velocity` with gravity off (a straight line through the triggers).
    GameObject& Launch(Vec3 from, Vec3 velocity) {
        // The copy is named "BallPhysical(Clone)". With gravity off, its height is the start
        // height plus velocity times time, and the run times in the tests rest on that.
        GameObject& b = w->Instantiate(*ball, from, Quat(1.0f, 0.0f, 0.0f, 0.0f));
        RigidBody& rb = *b.GetComponent<RigidBody>();
        rb.SetUseGravity(false);
        rb.SetVelocity(velocity);
        return b;
    }
    // Straight down through the top marker, the bottom marker and the multiplier trigger.
    GameObject& DropThrough() { return Launch(Vec3(0.0f, 1.4f, 0.0f), Vec3(0.0f, -3.0f, 0.0f)); }
    // Beside the markers, down through the multiplier trigger only: a miss.
    GameObject& DropBeside() { return Launch(Vec3(0.0f, 0.45f, 0.0f), Vec3(0.0f, -3.0f, 0.0f)); }

    int VoicePlays() {
        int n = 0;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test;
        // "score" is not counted.
        for (const PlayRecord& p : w->GetAudio().Plays()) n += p.clip.rfind("voice", 0) == 0 ? 1 : 0;
        return n;
    }

    RigOptions options;
    TestWorld w;
    TemplateRef label, ball;
    ScoreSistem* score = nullptr;
    Statistic* stats = nullptr;
    TimeCounter* clock = nullptr;
    // Stays null when withGoalRing is false, so only a rig with the default may dereference it.
    GoalRing* goalRing = nullptr;
    GameObject* anchor = nullptr;
};

// Each case gets its own rig, so neither points nor streak carry over. The pair 11 and 10 pins the
// boundary of the standard mode: three points start at 10 s shown.
TEST(ScoreCount, PointsByModeClockAndStreak) {
    struct Case {
        std::string scene;
        int32_t timeForShowing;
        int32_t streak;  // ScoreSistem.multipl before the basket
        int32_t points;
        // Null skips the check for an exact line. For the spree mode the loop also asserts that no
        // "POINS ADDED" line is logged at all.
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {"Game", 11, 0, 2, "2 POINS ADDED"},
        {"Game", 10, 0, 3, "3 POINS ADDED"},
        {"Game", 11, 1, 2, "2 POINS ADDED"},  // the streak does not count in the standard mode
        {"SpreeModGame", 5, 0, 2, nullptr},   // nor the clock in the spree mode
        {"SpreeModGame", 30, 1, 3, nullptr},
        {"MainMenu", 30, 1, 0, nullptr},      // elsewhere nothing is awarded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " with " + std::to_string(c.timeForShowing) + " s, streak " + std::to_string(c.streak));
        ScoreRig rig({.scene = c.scene, .timeForShowing = c.timeForShowing});
        // Set before the drop, because the award reads the streak at the bottom marker, and the
        // multiplier trigger further down overwrites it.
        rig.score->multipl = c.streak;
        rig.DropThrough();
        // In 0.25 s the ball falls 0.75, from 1.4 to 0.65. With its radius of 0.1 it already
        // overlaps the bottom marker at 0.6, while the multiplier trigger at 0.2 is still out of
        // reach.
        rig.w.Run(0.25);  // through the bottom marker, not yet at the multiplier trigger
        EXPECT_EQ(rig.score->curScore, c.points);
        EXPECT_EQ(rig.stats->successShootsInCurGame, c.points > 0 ? 1 : 0);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(rig.w.Logged(LogLevel::Info, c.logLine));
        }
        if (c.scene == "SpreeModGame") {
            EXPECT_FALSE(rig.w.LoggedContaining(LogLevel::Info, "POINS ADDED"));
        }
        int scoreSounds = 0;
        for (const PlayRecord& p : rig.w->GetAudio().Plays()) scoreSounds += p.clip == "score" ? 1 : 0;
        EXPECT_EQ(scoreSounds, c.points > 0 ? 1 : 0);
    }
}

TEST(ScoreCount, TopThenBottomScoresBottomThenTopDoesNot) {
    ScoreRig down;
    down.DropThrough();
    down.w.Run(0.5);
    EXPECT_EQ(down.score->curScore, 2);
    EXPECT_TRUE(down.goalRing->startGoalRing) << "the celebration is asked for";

    ScoreRig up;
    // Starts between the multiplier trigger at 0.2 and the bottom marker at 0.6. In 0.5 s it
    // climbs 1.5 to about 1.9, so it meets the bottom marker first and the top one second. The top
    // flag ends up set, yet nothing is scored.
    GameObject& ball = up.Launch(Vec3(0.0f, 0.4f, 0.0f), Vec3(0.0f, 3.0f, 0.0f));
    up.w.Run(0.5);
    ASSERT_GT(ball.GetTransform().Position().y, 1.2f) << "it went up through both markers";
    EXPECT_TRUE(ball.GetComponent<ScoreCount>()->getTopMarker);
    EXPECT_FALSE(ball.GetComponent<ScoreCount>()->isThisGoalBall);
    EXPECT_EQ(up.score->curScore, 0);
    EXPECT_FALSE(up.goalRing->startGoalRing);
}

// GameController carries no GoalRing here, so the award has to go through with nobody to ask for a
// celebration.
TEST(ScoreCount, WorksWithoutACelebration) {
    ScoreRig rig({.withGoalRing = false});
    rig.DropThrough();
    rig.w.Run(0.5);
    EXPECT_EQ(rig.score->curScore, 2);
}

// The bonus is 10 s, cut to what is left below 40: 35 shown gives 5, 30 still gives the full 10,
// and 40 gives 0.
TEST(ScoreCount, BonusSecondsNeverLiftTheClockAbove40) {
    struct Case {
        int32_t timeForShowing;
        int32_t added;
    };
    for (const Case& c : std::vector<Case>{{35, 5}, {20, 10}, {30, 10}, {40, 0}}) {
        SCOPED_TRACE(std::to_string(c.timeForShowing) + " s shown");
        ScoreRig rig({.timeForShowing = c.timeForShowing, .extraTimePeriod = true});
        // A start other than zero tells adding from overwriting: with 35 s shown, 3 must become 8,
        // not 5.
        rig.clock->extraTime = 3;
        rig.DropThrough();
        rig.w.Run(0.25);
        EXPECT_EQ(rig.clock->extraTime, 3 + c.added);
        ASSERT_EQ(rig.anchor->GetTransform().Children().size(), 1u) << "the added-seconds label, even for +0";
        EXPECT_EQ(rig.anchor->GetTransform().Children()[0]->Object().Name(), "AddedSeconds(Clone)");
        rig.w.Run(1.6);
        EXPECT_TRUE(rig.anchor->GetTransform().Children().empty()) << "the label removes itself after 1.5 s";
    }
    // The same 20 s that earned 10 above earn nothing outside the extra time period, and no label
    // appears.
    ScoreRig outside({.timeForShowing = 20, .extraTimePeriod = false});
    outside.DropThrough();
    outside.w.Run(0.25);
    EXPECT_EQ(outside.clock->extraTime, 0);
    EXPECT_TRUE(outside.anchor->GetTransform().Children().empty());
}

// The flag written by one ball sets the price of the next. The first basket gives 2 and raises it,
// the second gives 3, the miss clears it, and the last two give 2 and 3 again, 10 in all.
TEST(ScoreCount, TheStreakFlagFollowsTheLastBallAtTheMultiplier) {
    ScoreRig rig({.scene = "SpreeModGame"});
    const std::vector<std::pair<bool, int32_t>> throws = {{true, 2}, {true, 3}, {false, 0}, {true, 2}, {true, 3}};
    int32_t expected = 0;
    for (const auto& [through, points] : throws) {
        through ? rig.DropThrough() : rig.DropBeside();
        // 0.6 s takes a ball 1.8 down, past the multiplier trigger from either start height, so
        // the flag is written before the next throw is scored.
        rig.w.Run(0.6);
        expected += points;
        EXPECT_EQ(rig.score->curScore, expected);
        EXPECT_EQ(rig.score->multipl, through ? 1 : 0);
    }
    // The miss counts as a shot too, because shots are counted at the multiplier trigger, which
    // both kinds of throw cross.
    EXPECT_EQ(rig.stats->totalShootsInCurGame, 5);
    EXPECT_EQ(rig.stats->successShootsInCurGame, 4);
}

// The ball moves between 0.45 and about -0.15, fully clear of the trigger at 0.2 at both ends.
// Every pass therefore enters it twice, once down and once up.
TEST(ScoreCount, ABallCountsAsOneShotHoweverOftenItReachesTheMultiplier) {
    ScoreRig rig;
    GameObject& ball = rig.Launch(Vec3(0.0f, 0.45f, 0.0f), Vec3(0.0f, -3.0f, 0.0f));
    RigidBody& rb = *ball.GetComponent<RigidBody>();
    for (int pass = 0; pass < 3; ++pass) {
        rig.w.Run(0.2);  // down through the trigger
        // Raised by hand while the ball is below the trigger, so that the entry on the way up has
        // something to clear. The ball never went through the hoop, so it writes 0.
        rig.score->multipl = 1;
        rb.SetVelocity(Vec3(0.0f, 3.0f, 0.0f));
        rig.w.Run(0.2);  // and back up out of it
        rb.SetVelocity(Vec3(0.0f, -3.0f, 0.0f));
    }
    rig.w.Run(0.2);
    EXPECT_EQ(rig.stats->totalShootsInCurGame, 1);
    EXPECT_EQ(rig.score->multipl, 0) << "every entry writes the flag";
    EXPECT_FALSE(ball.GetComponent<ScoreCount>()->Enabled()) << "its per-frame work has stopped";
}

TEST(ScoreCount, TheVoiceLineComesOnlyAfterAStreakBasket) {
    {
        ScoreRig rig;
        // The streak adds no points in the standard mode, so the basket still gives 2, but it does
        // bring the voice line.
        rig.score->multipl = 1;
        rig.DropThrough();
        rig.w.Run(0.25);
        ASSERT_EQ(rig.score->curScore, 2);
        // If no score sound were found, -1 would make the gap measured below at least 1 s, and the
        // check for 0.8 s would fail.
        double scored = -1.0;
        for (const PlayRecord& p : rig.w->GetAudio().Plays()) {
            if (p.clip == "score") scored = p.gameTime;
        }
        rig.w.Run(1.0);
        ASSERT_EQ(rig.VoicePlays(), 1);
        for (const PlayRecord& p : rig.w->GetAudio().Plays()) {
            if (p.clip.rfind("voice", 0) == 0) {
                // The delay can only end on a frame, hence the tolerance of one frame at 60 per
                // second, plus a little for rounding.
                EXPECT_NEAR(p.gameTime - scored, 0.8, 1.0 / 60.0 + 1e-6);
                EXPECT_EQ(p.object, "BallPhysical(Clone)");
            }
        }
    }
    {
        ScoreRig rig;
        rig.DropThrough();
        rig.w.Run(1.5);
        EXPECT_EQ(rig.score->curScore, 2);
        EXPECT_EQ(rig.VoicePlays(), 0) << "no streak, no voice line";
    }
    {
        ScoreRig rig;
        rig.score->multipl = 1;
        GameObject& ball = rig.DropThrough();
        // The basket has been scored by now and its voice line is still pending. The 1.5 s after
        // the ball is destroyed would be ample for it to play.
        rig.w.Run(0.25);
        rig.w->Destroy(ball);
        rig.w.Run(1.5);
        EXPECT_EQ(rig.VoicePlays(), 0) << "a ball gone within the 0.8 s takes its voice line with it";
    }
}

}  // namespace
}  // namespace dunk::test
