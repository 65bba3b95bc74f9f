#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/Buttons.h"
#include "hoop/MoveRing.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/PauseController.h"
#include "match/ScoreSistem.h"
#include "match/TimeCounter.h"
#include "platform/audio/Audio.h"
#include "platform/ui/TweenPosition.h"
#include "scenes/GameWorld.h"
#include "shooting/ShotTriggerController.h"

namespace dunk::test {
namespace {

// Runs until the scene has been replaced (its controller is gone) or `seconds` of game time have passed.
bool ReloadedWithin(GameWorld& w, double seconds) {
    Handle<GameObject> old(w.Controller());
    const double until = w.GameTime() + seconds;
    while (w.GameTime() < until) {
        w.Frame();
        if (!old) return true;
    }
    return !old;
}

TEST(Controls, PauseAndContinue) {
    GameWorld w("Game");
    w.Run(8.0);
    ASSERT_TRUE(w.On<TimeCounter>().startLvlTimeCount);
    w.Click("PauseBtn");
    EXPECT_TRUE(w.Shown("PauseMenu"));
    EXPECT_FALSE(w.Shown("PauseBtn"));
    EXPECT_FALSE(w.Shown("ForceScalePanel"));
    EXPECT_FLOAT_EQ(w.TimeScale(), 0.0f);
    EXPECT_TRUE(w.On<PauseController>().pauseOn);
    const int shown = w.On<TimeCounter>().timeForShowing;
    w.Run(5.0);
    EXPECT_EQ(w.On<TimeCounter>().timeForShowing, shown);

    w.Click("ContinueBtn");
    EXPECT_FALSE(w.Shown("PauseMenu"));
    EXPECT_TRUE(w.Shown("PauseBtn"));
    EXPECT_TRUE(w.Shown("ForceScalePanel"));
    EXPECT_FLOAT_EQ(w.TimeScale(), 1.0f);
    EXPECT_FALSE(w.On<PauseController>().pauseOn);
}

struct LeaveCase {
    const char* name;
    const char* scene;
    const char* setUp;   // "pause": open the pause panel first; "over": play to a game over
    const char* button;  // "" for the back key
    const char* loads;
};

std::ostream& operator<<(std::ostream& os, const LeaveCase& c) { return os << c.name; }

class Leave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(Leave, LoadsItsScene0_7sAfterThePress) {
    const LeaveCase& c = GetParam();
    GameWorld w(c.scene);
    w.Run(8.0);
    if (std::string(c.setUp) == "pause") w.Click("PauseBtn");
    if (std::string(c.setUp) == "over") {
        ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome == "over"; }));
        w.Run(1.5);  // the game stands still by now
    }
    ASSERT_EQ(std::string(c.setUp) == "play", w.TimeScale() == 1.0f);
    if (std::string(c.button).empty()) {
        w.Back();
    } else {
        w.Click(c.button);
    }
    EXPECT_FLOAT_EQ(w.TimeScale(), 1.0f) << "time runs again so that the delayed load comes";
    EXPECT_FALSE(ReloadedWithin(w, 0.65));
    EXPECT_TRUE(ReloadedWithin(w, 0.1));
    EXPECT_EQ(w->ActiveScene(), c.loads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Leave,
    ::testing::Values(LeaveCase{"RestartGame", "Game", "pause", "RestartBtn", "Game"},
                      LeaveCase{"RestartSpree", "SpreeModGame", "pause", "RestartBtn", "SpreeModGame"},
                      LeaveCase{"PlayAgainGame", "Game", "over", "PlayAgainBtn", "Game"},
                      LeaveCase{"PlayAgainSpree", "SpreeModGame", "over", "PlayAgainBtn", "SpreeModGame"},
                      LeaveCase{"MainMenuFromPause", "Game", "pause", "PauseMainMenuBtn", "MainMenu"},
                      LeaveCase{"BackKeyInPlay", "Game", "play", "", "MainMenu"},
                      LeaveCase{"BackKeyWhilePaused", "SpreeModGame", "pause", "", "MainMenu"}),
    [](const auto& info) { return std::string(info.param.name); });

// The result panel's main-menu button takes the advert route: with no advert ready (no ad server here) the
// menu comes at once, running at time scale 1, and the banner was hidden on the way.
TEST(Controls, TheResultPanelsMainMenuButtonTakesTheAdvertRoute) {
    GameWorld w("SpreeModGame");
    ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome == "over"; }));
    w.Run(1.5);
    ASSERT_FLOAT_EQ(w.TimeScale(), 0.0f);
    const Handle<GameObject> judged(w.Controller());
    w.log.ClearCaptured();
    w.Click("ResultMainMenuBtn");
    EXPECT_FALSE(judged) << "left in the frame of the press";
    EXPECT_EQ(w->ActiveScene(), "MainMenu");
    EXPECT_FLOAT_EQ(w.TimeScale(), 1.0f);
    EXPECT_TRUE(w.Logged(LogLevel::Info, "Hide banner"));
}

// The win panel leaves the pause button up; a press on it neither opens the pause panel over the win
// nor lets the finished game run on.
TEST(Controls, APausePressOnTheWinPanelChangesNothing) {
    GameWorld w("Game");
    w.On<ScoreSistem>().curScore = 300;
    ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome == "won"; }));
    w.Run(1.5);
    ASSERT_TRUE(w.Shown("PauseBtn"));
    ASSERT_FLOAT_EQ(w.TimeScale(), 0.0f);
    w.Click("PauseBtn");
    w.Run(0.5);
    EXPECT_FALSE(w.Shown("PauseMenu"));
    EXPECT_TRUE(w.Shown("YouWinPanel"));
    EXPECT_FLOAT_EQ(w.TimeScale(), 0.0f);
    EXPECT_FALSE(w.On<PauseController>().pauseOn);
}

TEST(Controls, RestartOutsideTheGameScenesOnlyRestoresTime) {
    TestWorld w;
    w->Scenes().Register("Elsewhere", [](Engine& e) { e.CreateObject("GuiController").AddComponent<Buttons>(); });
    w->LoadSceneNow("Elsewhere");
    w.Frame();
    Buttons& buttons = *w->Find("GuiController")->GetComponent<Buttons>();
    for (const char* op : {"Reload", "GameOver"}) {
        w->GetTime().SetTimeScale(0.0f);
        ASSERT_TRUE(buttons.Run(op));
        EXPECT_FLOAT_EQ(w->GetTime().TimeScale(), 1.0f);
        w.Run(2.0);
        EXPECT_EQ(w->ActiveScene(), "Elsewhere") << op;
        EXPECT_NE(w->Find("GuiController"), nullptr) << op << ": nothing reloaded";
    }
}

TEST(Controls, BackKeyInTheMainMenuQuitsAtOnce) {
    GameWorld w("MainMenu");
    w.Frame();
    EXPECT_FALSE(w->QuitRequested());
    w.Back();
    EXPECT_TRUE(w->QuitRequested());
}

TEST(Controls, SoundButtonTogglesTheVolumeAndTheIcons) {
    GameWorld w("Game");
    w.Frame();
    ASSERT_TRUE(w.Shown("SoundOn"));
    ASSERT_FALSE(w.Shown("SoundOff"));
    w.Click("SoundBtn");
    EXPECT_FLOAT_EQ(w->GetAudio().GlobalVolume(), 0.0f);
    EXPECT_FALSE(w.Shown("SoundOn"));
    EXPECT_TRUE(w.Shown("SoundOff"));
    w.Click("SoundBtn");
    EXPECT_FLOAT_EQ(w->GetAudio().GlobalVolume(), 1.0f);
    EXPECT_TRUE(w.Shown("SoundOn"));
    EXPECT_FALSE(w.Shown("SoundOff"));
}

// The sound state belongs to the player, not to the scene: switched off, it stays off through a restart
// and a play again, and the button shows it, so one press brings the sound back.
TEST(Controls, SoundSwitchedOffStaysOffAndShownAcrossSceneLoads) {
    GameWorld w("Game");
    w.Run(8.0);
    w.Click("SoundBtn");
    ASSERT_FLOAT_EQ(w->GetAudio().GlobalVolume(), 0.0f);
    struct Leave {
        const char* name;
        std::function<void()> press;
    };
    const Leave leaves[] = {
        {"restart", [&] { w.Click("PauseBtn"); w.Click("RestartBtn"); }},
        {"play again", [&] {
             ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome == "over"; }));
             w.Run(1.5);
             w.Click("PlayAgainBtn");
         }},
    };
    for (const Leave& leave : leaves) {
        Handle<GameObject> old(w.Controller());
        leave.press();
        ASSERT_TRUE(w.RunUntil([&] { return !old; }, 2.0)) << leave.name;
        w.Frame();
        EXPECT_FLOAT_EQ(w->GetAudio().GlobalVolume(), 0.0f) << leave.name << ": the sound stays off";
        EXPECT_FALSE(w.Shown("SoundOn")) << leave.name;
        EXPECT_TRUE(w.Shown("SoundOff")) << leave.name;
        EXPECT_FALSE(w.On<Buttons>("GuiController").soundOn) << leave.name;
        w.Run(8.0);
    }
    w.Click("SoundBtn");
    EXPECT_FLOAT_EQ(w->GetAudio().GlobalVolume(), 1.0f) << "one press brings it back";
    EXPECT_TRUE(w.Shown("SoundOn"));
    EXPECT_FALSE(w.Shown("SoundOff"));

    Handle<GameObject> old(w.Controller());
    w.Click("PauseBtn");
    w.Click("RestartBtn");
    ASSERT_TRUE(w.RunUntil([&] { return !old; }, 2.0));
    w.Frame();
    EXPECT_FLOAT_EQ(w->GetAudio().GlobalVolume(), 1.0f) << "and on it stays";
    EXPECT_TRUE(w.Shown("SoundOn"));
    EXPECT_FALSE(w.Shown("SoundOff"));
}

class NextLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(NextLevel, StartsTheNextLevelAndItsFirstBall) {
    GameWorld w(GetParam());
    w.On<ScoreSistem>().curScore = 60;
    ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome == "completed"; }));
    w.Run(1.5);
    ASSERT_FLOAT_EQ(w.TimeScale(), 0.0f);
    ShotTriggerController& zone = w.On<ShotTriggerController>("ShotZone");
    zone.ballInShotZone = zone.ballStayInShotZone = true;  // the ball that waited when the level ended

    w.Click("NextLvlBtn");
    EXPECT_EQ(w.On<LevelsController>().currentLevel, 2);
    EXPECT_EQ(w.On<TimeCounter>().timeForShowing, 40);
    EXPECT_TRUE(w.On<TimeCounter>().startGetStTime);
    EXPECT_TRUE(w.On<NextLvl>().startStopGame) << "the judgement is armed again";
    EXPECT_FALSE(w.On<PauseController>().pauseOn);
    EXPECT_FALSE(w.Shown("NextLvlPanel"));
    EXPECT_TRUE(w.Shown("PauseBtn"));
    EXPECT_TRUE(w.Shown("ForceScalePanel"));
    EXPECT_FLOAT_EQ(w.TimeScale(), 1.0f);
    EXPECT_FALSE(zone.ballInShotZone);
    EXPECT_FALSE(zone.ballStayInShotZone);
    EXPECT_TRUE(w.Shown("ReadyTextLatin")) << "the countdown runs";
    const TweenPosition& slide = w.On<TweenPosition>("Hoop");
    EXPECT_TRUE(slide.Enabled()) << "the hoop's first leg has started";
    EXPECT_TRUE(NearlyEqual(slide.to, Vec3(0.25f, 0.0f, 0.0f)));

    // The first ball of level 2 comes as that of level 1 did: in the frame its clock starts, after the
    // 2.3-s countdown.
    const double pressedAt = w.GameTime();
    ASSERT_TRUE(w.RunUntil([&] { return w->Find("BallPhysical(Clone)") != nullptr; }, 5.0));
    EXPECT_NEAR(w.GameTime() - pressedAt, 2.3, 2.0 / 60.0);
    EXPECT_TRUE(NearlyEqual(w->Find("BallPhysical(Clone)")->GetTransform().Position(), Vec3(-1.0f, 0.47f, -1.9f)));
    EXPECT_EQ(w->FindAllWithTag("Ball").size(), 1u);
    EXPECT_TRUE(w.On<TimeCounter>().startLvlTimeCount) << "the clock of level 2 runs";
    EXPECT_FLOAT_EQ(w.TimeScale(), 1.0f) << "no leftover freeze from the judgement";
}

INSTANTIATE_TEST_SUITE_P(BothModes, NextLevel, ::testing::Values("Game", "SpreeModGame"));

// Pressed within a second of a spree level's end, before the freeze the judgement scheduled: the next
// level must not freeze a moment later.
TEST(Controls, QuickNextLevelInSpreeIsNotFrozenByTheJudgement) {
    GameWorld w("SpreeModGame");
    w.On<ScoreSistem>().curScore = 60;
    ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome == "completed"; }));
    ASSERT_FLOAT_EQ(w.TimeScale(), 1.0f);
    w.Click("NextLvlBtn");
    w.Run(2.0);
    EXPECT_FLOAT_EQ(w.TimeScale(), 1.0f);
    EXPECT_FALSE(w.On<PauseController>().pauseOn);
}

}  // namespace
}  // namespace dunk::test
