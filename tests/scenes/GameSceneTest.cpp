/*
 * Starts the playable scenes and the main menu headless and checks how they are wired, then plays
 * an idle level through the real program. The first tests build a GameWorld, which loads the scene
 * in-process, and read components, shown objects, sounds and bindings straight from the engine.
 * The idle run starts the program separately instead, so it sees only the exit code, the JSON
 * summary on stdout and the log on stderr. Tests taking a parameter run once per game mode, and
 * expectations that differ between modes are chosen by scene name or carried in the case.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>
#include <string>

#include "app/RunProgram.h"
#include "flow/Buttons.h"
#include "flow/QuitScript.h"
#include "flow/StartCameraMoveController.h"
#include "flow/StartGame.h"
#include "hoop/MoveRing.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/PauseController.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "match/TimeCounter.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenPlayer.h"
#include "scenes/Court.h"
#include "scenes/GameWorld.h"
#include "shooting/CreateNewBall.h"
#include "tutorial/StartTutor.h"

namespace dunk::test {
namespace {

// The parameter is the scene name handed to GameWorld; each test loads its own world, so nothing
// carries over from one mode to the other.
class GameScene : public ::testing::TestWithParam<const char*> {};

TEST_P(GameScene, StartsAsTheMatchExpects) {
    GameWorld w(GetParam());
    GameObject& c = w.Controller();
    EXPECT_NE(c.GetComponent<LevelsController>(), nullptr);
    EXPECT_NE(c.GetComponent<PauseController>(), nullptr);
    EXPECT_NE(c.GetComponent<ScoreSistem>(), nullptr);
    EXPECT_NE(c.GetComponent<Statistic>(), nullptr);
    EXPECT_NE(c.GetComponent<TimeCounter>(), nullptr);
    EXPECT_NE(c.GetComponent<NextLvl>(), nullptr);
    EXPECT_NE(c.GetComponent<CreateNewBall>(), nullptr);
    EXPECT_NE(c.GetComponent<MoveRing>(), nullptr);
    EXPECT_NE(c.GetComponent<StartGame>(), nullptr);
    EXPECT_NE(c.GetComponent<StartCameraMoveController>(), nullptr);
    EXPECT_NE(c.GetComponent<StartTutor>(), nullptr);
    EXPECT_NE(c.GetComponent<AudioSource>(), nullptr);
    const NextLvl& judgement = *c.GetComponent<NextLvl>();
    // The ASSERT on the clip has to come first, because the next check dereferences it.
    for (const AudioClip& clip : {judgement.horn, judgement.automatGameOver, judgement.avations, judgement.foo}) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->samples.size(), 0u);
    }
    EXPECT_NE(judgement.avations->name, judgement.foo->name);
    // The arena's murmur and the game's music loop from the scene's start: the intro and countdown are not silent.
    for (const char* bed : {"crowd", "game_music"}) {
        int plays = 0;
        // The conditional covers the whole && chain, so a play adds 1 only if clip, loop flag and
        // start time all match. Expecting exactly 1 catches a bed started twice as well as a
        // missing one.
        for (const PlayRecord& p : w->GetAudio().Plays()) plays += p.clip == bed && p.loop && p.gameTime < 0.05 ? 1 : 0;
        EXPECT_EQ(plays, 1) << bed;
    }

    ASSERT_NE(w->Find("Time3Dtext"), nullptr);
    EXPECT_NE(w->Find("Time3Dtext")->GetComponent<Text3D>(), nullptr);
    EXPECT_TRUE(w.Shown("IntroCamera"));
    EXPECT_EQ(w->Find("MainCamera"), nullptr) << "the game camera waits for the end of the intro";
    // Any also returns inactive objects, which is how the camera that Find just failed to return
    // can still be inspected.
    const Transform& camera = w.Any("MainCamera")->GetTransform();
    EXPECT_TRUE(NearlyEqual(camera.Position(), court::kGameCameraPosition));
    // A forward vector pitched 4 degrees down has y = -sin(4°), about -0.0698, whatever its
    // heading.
    EXPECT_NEAR(camera.Forward().y, -std::sin(glm::radians(4.0f)), 1e-5f) << "pitched 4 degrees down";
    EXPECT_FLOAT_EQ(w.Any("MainCamera")->GetComponent<Camera>()->fieldOfView, 65.0f);
    for (const char* hidden : {"ReadyTextLatin", "GoTextLatin", "PauseMenu", "NextLvlPanel", "YouWinPanel", "FadeStartScreen2"})
        EXPECT_FALSE(w.Shown(hidden)) << hidden;
    for (const char* shown : {"PauseBtn", "SoundBtn", "ForceScalePanel", "FadeStartScreen1"})
        EXPECT_TRUE(w.Shown(shown)) << shown;

    w.Frame();
    // Read after one frame has run, unlike the checks above, which look at the scene as loaded.
    // The first target is 30 points in "Game" and 50 in the other mode.
    EXPECT_EQ(judgement.nextTargetTextPublic, std::string(GetParam()) == "Game" ? 30 : 50);
    EXPECT_EQ(w.Any("Lvl3Dtext")->GetComponent<Text3D>()->text, "1");
}

// Every binding of the scene (buttons, tween ends, tween players) names an operation its target has.
TEST_P(GameScene, EveryBindingReachesAnOperation) {
    GameWorld w(GetParam());
    int bindings = 0;
    // ASSERT_TRUE in here returns from the lambda only: a binding without a target ends the check
    // of its own list, and the test goes on with the next component.
    auto check = [&](const std::vector<Binding>& list, const std::string& where) {
        for (const Binding& b : list) {
            ++bindings;
            ASSERT_TRUE(b.target) << where << " → " << b.operation;
            bool found = false;
            // The operation may belong to any component of the target, so one match among them is
            // enough.
            for (const auto& component : b.target->Components()) found |= component->Type().Find(b.operation) != nullptr;
            EXPECT_TRUE(found) << where << " → " << b.target->Name() << "." << b.operation;
        }
    };
    int buttons = 0;
    // Walks components rather than shown objects, so buttons on panels that are still hidden are
    // counted too: 2 + 3 + 3 + 2 = 10.
    for (Component* c : w->LiveComponents()) {
        if (auto* button = dynamic_cast<Button*>(c)) {
            ++buttons;
            EXPECT_FALSE(button->onClick.empty()) << c->Object().Name() << " does nothing";
            check(button->onClick, c->Object().Name());
        }
        if (auto* tween = dynamic_cast<Tween*>(c)) check(tween->onFinished, c->Object().Name());
        if (auto* player = dynamic_cast<TweenPlayer*>(c)) check(player->onFinished, c->Object().Name());
    }
    EXPECT_EQ(buttons, 10) << "pause, sound, three on the pause panel, three on the result panel, two on the win panel";
    const Button& next = *w.Any("NextLvlBtn")->GetComponent<Button>();
    ASSERT_EQ(next.onClick.size(), 1u) << "the level's first ball comes from the ball supply, not the button";
    EXPECT_EQ(next.onClick[0].operation, "StartLvl");
    const TweenPlayer& hoop = *w.Any("Hoop")->GetComponent<TweenPlayer>();
    ASSERT_EQ(hoop.onFinished.size(), 1u);
    // Compares addresses, so the binding must lead to this very controller object and not just to
    // one with the same name.
    EXPECT_EQ(hoop.onFinished[0].target.Get(), &w.Controller());
    EXPECT_EQ(hoop.onFinished[0].operation, "SetPositions");
    // Running a whole game logs no binding or lookup errors.
    w.Run(60.0);
    EXPECT_FALSE(w.LoggedContaining(LogLevel::Error, "Unknown operation"));
    EXPECT_FALSE(w.LoggedContaining(LogLevel::Error, "Binding"));
}

// Runs every GameScene test twice, once per mode.
INSTANTIATE_TEST_SUITE_P(BothModes, GameScene, ::testing::Values("Game", "SpreeModGame"));

TEST(MainMenuScene, HasTheBackKey) {
    GameWorld w("MainMenu");
    EXPECT_NE(w.Any("BackKey")->GetComponent<QuitScript>(), nullptr);
    // With no controller in the menu, GameWorld's Controller() and the default On() would
    // dereference null here.
    EXPECT_EQ(w->Find("GameController"), nullptr);
}

// One mode's expectations: levelKey and highKey are looked up in the summary's settings, and each
// entry of lines must occur in stderr.
struct RunCase {
    const char* scene;
    const char* levelKey;
    const char* highKey;
    std::vector<std::string> lines;  // on stderr
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.scene; }

class IdleGameRun : public ::testing::TestWithParam<RunCase> {};

// A whole level with nobody playing, through the real program: the clock runs out, the game is over.
TEST_P(IdleGameRun, EndsInGameOverWithRecordsOfZero) {
    const RunCase& c = GetParam();
    // This process has its own settings, so the tutorial state comes from the data directory
    // instead of GameWorld's SetInt.
    const ProgramRun run = RunDunkstorm(std::string("--headless --scene ") + c.scene +
                                        " --seconds 60 --summary --data-dir " + TutorialDoneDataDir());
    // Stops before parsing: output of a failed run may not be JSON, and parse would throw instead
    // of showing stderr.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // parse takes the whole string, so any other text on stdout makes the test fail.
    const nlohmann::json s = nlohmann::json::parse(run.out);
    const nlohmann::json& m = s["match"];
    EXPECT_EQ(m["outcome"], "over");
    EXPECT_EQ(m["timeForShowing"], 0);
    EXPECT_EQ(m["clockRunning"], false);
    EXPECT_EQ(m["pauseOn"], true);
    EXPECT_EQ(m["level"], 1);
    EXPECT_EQ(m["score"], 0);
    EXPECT_EQ(m["deltaScore"], 2);
    // Only the presence of these keys is checked, not their values.
    for (const char* key : {"shots", "baskets", "multipl", "nextTargetTextPublic"}) EXPECT_TRUE(m.contains(key)) << key;
    EXPECT_EQ(s["timeScale"], 0.0);
    EXPECT_EQ(s["settings"][c.levelKey], 0);
    EXPECT_EQ(s["settings"][c.highKey], 0);
    // A plain substring search. The second mode's entry contains a line break, so its two messages
    // must follow each other directly and in that order.
    for (const std::string& line : c.lines) EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;
}

// The last argument names each case after its scene, giving test names that end in /Game or
// /SpreeModGame; such names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    BothModes, IdleGameRun,
    ::testing::Values(RunCase{"Game", "MaxLevel", "HighScore", {"[error] MaxLevel saved: 0"}},
                      RunCase{"SpreeModGame", "MaxLevelSpreeMode", "HighScoreSpreeMode",
                              {"[error] levelsController.currentLevel-1: 0\n[error] MAX LEVEL SAVED: 0"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace dunk::test
