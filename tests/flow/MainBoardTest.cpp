// The level board (its alternation, blinks and lines), the target display (its number, blinks and
// pickup of a new target) and the backboard caption, in the real game scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/MainBoard3Dtext.h"
#include "flow/ShowMainBoardText.h"
#include "flow/TargetOnGameMenu.h"
#include "hoop/Text3DInBasketQuad.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/ScoreSistem.h"
#include "match/TimeCounter.h"
#include "platform/Settings.h"
#include "platform/scene/Text3D.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

class BoardWorld : public GameWorld {
public:
    explicit BoardWorld(std::string_view scene) : GameWorld(scene) { engine->GetSettings().SetInt("TutorAvailability", 0); }

    Text3D* BoardText(const char* name) {
        GameObject* object = Any(name);
        return object != nullptr ? object->GetComponent<Text3D>() : nullptr;
    }
    // Runs until a copy of that name has started; returns the game time of its start.
    double WaitForCopy(const char* name) {
        EXPECT_TRUE(RunUntil([&] {
            GameObject* o = Any(name);
            return o != nullptr && o->GetComponent<MainBoard3Dtext>()->Started();
        }));
        return GameTime();
    }
};

TEST(LevelBoard, BlinksRestsLeavesAndHandsOver) {
    BoardWorld w("Game");
    const double t0 = w.WaitForCopy(MainBoard3Dtext::kLevelTextName);
    Text3D* level = w.BoardText(MainBoard3Dtext::kLevelTextName);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->text, "1 level");
    EXPECT_EQ(w.Any(MainBoard3Dtext::kTargetTextName), nullptr) << "one board text at a time";

    struct Moment {
        double at;
        bool shown;
    };
    const std::vector<Moment> schedule = {{1.0, true},  {3.95, true}, {4.05, false}, {4.45, false}, {4.55, true},
                                          {5.05, false}, {5.55, true}, {7.45, true},  {7.55, false}, {8.05, true},
                                          {8.55, false}, {9.05, true},  {10.9, true}};
    for (const Moment& m : schedule) {
        w.RunUntilGameTime(t0 + m.at);
        EXPECT_EQ(level->Enabled(), m.shown) << "at " << m.at << " s";
    }
    const Vec3 rest = w.Any(MainBoard3Dtext::kLevelTextName)->GetTransform().Position();
    EXPECT_NEAR(rest.y, 1.5f, 1e-4f) << "risen to its resting point";

    // The exit starts at 11 s and ends on the top point; the target text follows.
    const double t1 = w.WaitForCopy(MainBoard3Dtext::kTargetTextName);
    EXPECT_GT(t1, t0 + 11.0);
    EXPECT_LT(t1, t0 + 12.0);
    EXPECT_EQ(w.Any(MainBoard3Dtext::kLevelTextName), nullptr);
    EXPECT_EQ(w.BoardText(MainBoard3Dtext::kTargetTextName)->text, "Target: 15");
    w.RunUntilGameTime(t1 + 2.0);
    EXPECT_NEAR(w.Any(MainBoard3Dtext::kTargetTextName)->GetTransform().Position().y, 1.49f, 1e-4f);
    const double t2 = w.WaitForCopy(MainBoard3Dtext::kLevelTextName);
    EXPECT_NEAR(t2 - t1, t1 - t0, 0.05) << "and the level text again, as long as the scene lasts";
}

TEST(LevelBoard, LinesFollowTheMatchState) {
    std::string text;
    MainBoard3Dtext::LevelLine(text, 2);
    EXPECT_EQ(text, "2 level");
    MainBoard3Dtext::TargetLine(text, 10, 2);
    EXPECT_EQ(text, "Target: 40");
    MainBoard3Dtext::TargetLine(text, 0, 1);
    EXPECT_EQ(text, "Target: 15");
}

// Levels 1 and 2 in both modes, through a real level end and the next-level button: the board's target
// line (deltaScore + 15 × level) against the target display (the judged target).
TEST(LevelBoard, BothModesAtLevelsOneAndTwo) {
    struct Case {
        const char* scene;
        const char* level1Target;
        int32_t display1;
    };
    for (const Case& c : std::vector<Case>{{"Game", "Target: 15", 30}, {"SpreeModGame", "Target: 15", 50}}) {
        SCOPED_TRACE(c.scene);
        BoardWorld w(c.scene);
        ASSERT_TRUE(w.RunUntil([&] { return w.On<TimeCounter>().startLvlTimeCount; }));
        w.Run(1.6);  // the target display's first rewrite has run
        EXPECT_EQ(w.On<Text3D>("Target3Dtext").text, std::to_string(c.display1));
        w.WaitForCopy(MainBoard3Dtext::kTargetTextName);
        w.Frame();
        EXPECT_EQ(w.BoardText(MainBoard3Dtext::kTargetTextName)->text, c.level1Target);

        // Score the level's target and let the clock run out.
        NextLvl& judgement = w.On<NextLvl>();
        w.On<ScoreSistem>().curScore = c.display1;
        ASSERT_TRUE(w.RunUntil([&] { return judgement.outcome != "none"; }));
        ASSERT_EQ(judgement.outcome, "completed");
        w.Run(1.5);
        w.Click("NextLvlBtn");
        ASSERT_EQ(w.On<LevelsController>().currentLevel, 2);
        const std::string expected = "Target: " + std::to_string(judgement.deltaScore + 30);
        ASSERT_TRUE(w.RunUntil([&] {
            Text3D* line = w.BoardText(MainBoard3Dtext::kTargetTextName);
            return line != nullptr && line->text == expected;
        }, 30.0)) << expected;
        ASSERT_TRUE(w.RunUntil([&] {
            Text3D* line = w.BoardText(MainBoard3Dtext::kLevelTextName);
            return line != nullptr && line->text == "2 level";
        }, 30.0));
        EXPECT_EQ(w.On<Text3D>("Target3Dtext").text, std::to_string(judgement.nextTargetTextPublic));
        if (std::string(c.scene) == "Game") {
            EXPECT_EQ(expected, "Target: 40");
            EXPECT_EQ(judgement.nextTargetTextPublic, 80);
        }
    }
}

TEST(TargetDisplay, BlinksEveryFourSecondsAndPicksUpANewTarget) {
    BoardWorld w("Game");
    Text3D& number = w.On<Text3D>("Target3Dtext");
    TargetOnGameMenu& display = w.On<TargetOnGameMenu>("Target3Dtext");
    w.Frame();
    // Its clocks count physics time since the application started; the next blink is due at this value.
    w.RunUntil([&] { return !number.Enabled(); });
    const double b0 = w->GetTime().PhysicsSeconds();
    struct Moment {
        double at;
        bool shown;
    };
    for (const Moment& m : std::vector<Moment>{{0.1, false}, {0.35, true}, {0.65, false}, {0.95, true},
                                                {3.9, true}, {4.1, false}, {4.4, true}}) {
        w.RunUntil([&] { return w->GetTime().PhysicsSeconds() >= b0 + m.at; });
        EXPECT_EQ(number.Enabled(), m.shown) << "at " << m.at << " s";
    }
    EXPECT_EQ(number.text, "30");

    // A new target shows at the next rewrite, within 1.5 s; not while the game stands still.
    NextLvl& judgement = w.On<NextLvl>();
    judgement.nextTargetTextPublic = 80;
    w->GetTime().SetTimeScale(0.0f);
    w.Run(3.0);
    EXPECT_EQ(number.text, "30") << "frozen: no physics step, no rewrite";
    w->GetTime().SetTimeScale(1.0f);
    const double from = w->GetTime().PhysicsSeconds();
    ASSERT_TRUE(w.RunUntil([&] { return number.text == "80"; }, 3.0));
    EXPECT_LE(w->GetTime().PhysicsSeconds() - from, 1.5 + 0.03);
    EXPECT_FLOAT_EQ(display.delay2, 1.5f);
}

// In play the name stands on two lines in the board's lower left, clear of the hoop; the menu's board has
// it on one line across its top.
TEST(BackboardCaption, NamesTheMode) {
    for (const auto& [scene, caption] : std::vector<std::pair<const char*, const char*>>{
             {"Game", "VOROZE\nRIVURORARE"}, {"SpreeModGame", "SPREE\nMODE GAME"}, {"MainMenu", "VOROZE RIVURORARE"}}) {
        GameWorld w(scene);
        w.Frame();
        w.Frame();
        EXPECT_EQ(w.On<Text3D>("BasketQuad").text, caption) << scene;
    }
}

TEST(BackboardCaption, TwoLinesBreakWhereTheLongerLineIsShortest) {
    for (const auto& [name, lines] : std::vector<std::pair<std::string, std::string>>{
             {"VOROZE RIVURORARE", "VOROZE\nRIVURORARE"},
             {"SPREE MODE GAME", "SPREE\nMODE GAME"},
             {"A B C D", "A B\nC D"},
             {"ONEWORD", "ONEWORD"},
             {"", ""}}) {
        EXPECT_EQ(Text3DInBasketQuad::TwoLines(name), lines) << name;
    }
}

}  // namespace
}  // namespace dunk::test
