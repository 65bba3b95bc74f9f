#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/PauseController.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "match/TimeCounter.h"
#include "platform/Settings.h"
#include "platform/ui/Label.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

enum class Third { Avations, Foo };

struct JudgementCase {
    const char* name;
    const char* scene;
    int level;
    int deltaBefore;  // the offset the earlier levels of this game left
    int score;
    const char* outcome;
    const char* heading;       // result heading; "" when the result panel stays hidden (a win)
    bool blueHeading;          // completed: blue; game over: red
    int nextTarget;            // nextTargetTextPublic after the judgement
    int deltaAfter;
    std::optional<int> highScore;  // best-score record of the mode afterwards; nullopt: not stored
    std::optional<int> maxLevel;   // level record of the mode afterwards
    std::vector<std::string> diagnostics;  // error-level lines
    Third third;
    float scaleAtOnce;  // the time scale in the frame of the judgement
};

std::ostream& operator<<(std::ostream& os, const JudgementCase& c) { return os << c.name; }

class Judgement : public ::testing::TestWithParam<JudgementCase> {};

TEST_P(Judgement, EndsTheLevelAsTheRulesSay) {
    const JudgementCase& c = GetParam();
    const bool standard = std::string(c.scene) == "Game";
    GameWorld w(c.scene);
    NextLvl& judgement = w.On<NextLvl>();
    w.On<LevelsController>().currentLevel = c.level;
    judgement.deltaScore = c.deltaBefore;
    w.On<ScoreSistem>().curScore = c.score;
    Statistic& stats = w.On<Statistic>();
    stats.totalShootsInCurGame = 3;
    stats.successShootsInCurGame = 2;

    // Wait for the clock to start, then put a ball in flight: the judgement must remove it.
    ASSERT_TRUE(w.RunUntil([&] { return w.On<TimeCounter>().startLvlTimeCount; }));
    w.Click("PauseBtn");  // a pause on the way must not use up level time or disturb the judgement
    w.Run(2.0);
    w.Click("ContinueBtn");
    Handle<GameObject> ball = w->Instantiate(*MakeTemplate("BallPhysical", [](GameObject& b) { b.SetTag("Ball"); }),
                                             Vec3(0.0f, 2.0f, 0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    const size_t playsBefore = w->GetAudio().PlayCount();
    // The judgement's own clips (the level's bonus panels play theirs too).
    const auto judgementSounds = [&] {
        std::vector<std::string> own;
        for (const std::string& name : w.SoundsSince(playsBefore)) {
            if (name == judgement.horn->name || name == judgement.automatGameOver->name ||
                name == judgement.avations->name || name == judgement.foo->name)
                own.push_back(name);
        }
        return own;
    };
    w.log.ClearCaptured();  // the scene's own start-up lines ("RemoteConfigCtrl started") are not the judgement's

    ASSERT_TRUE(w.RunUntil([&] { return judgement.outcome != "none"; }));
    EXPECT_EQ(judgement.outcome, c.outcome);
    EXPECT_EQ(w.On<TimeCounter>().timeForShowing, 0);
    EXPECT_FALSE(w.On<TimeCounter>().startLvlTimeCount) << "the clock stops at 0";
    EXPECT_FLOAT_EQ(w.TimeScale(), c.scaleAtOnce);
    EXPECT_FALSE(ball) << "every ball is destroyed";
    EXPECT_EQ(judgement.nextTargetTextPublic, c.nextTarget);
    EXPECT_EQ(judgement.deltaScore, c.deltaAfter);

    const std::string outcome = c.outcome;
    EXPECT_EQ(w.Shown("NextLvlPanel"), outcome != "won");
    EXPECT_EQ(w.Shown("YouWinPanel"), outcome == "won");
    if (outcome == "won") {
        EXPECT_EQ(w.On<Label>("YourScore").text, std::to_string(c.score));
        EXPECT_FALSE(w.On<PauseController>().pauseOn) << "a win leaves the pause flag as it was";
        EXPECT_TRUE(w.Shown("PauseBtn"));
    } else {
        const Label& heading = w.On<Label>("NextLvlTextLatin");
        EXPECT_EQ(heading.text, c.heading);
        EXPECT_EQ(heading.color, c.blueHeading ? (Color{0.145f, 0.667f, 1.0f, 1.0f}) : Colors::kRed);
        const Transform& t = w.Any("NextLvlTextLatin")->GetTransform();
        EXPECT_TRUE(NearlyEqual(t.LocalPosition(), c.blueHeading ? Vec3(0.0f, 201.13f, 0.0f) : Vec3(0.0f, 157.28f, 0.0f)));
        EXPECT_TRUE(NearlyEqual(t.LocalScale(), c.blueHeading ? Vec3(1.0f) : Vec3(1.2f, 1.25f, 1.0f)));
        EXPECT_TRUE(w.On<PauseController>().pauseOn);
        EXPECT_FALSE(w.Shown("PauseBtn"));
        EXPECT_FALSE(w.Shown("ForceScalePanel"));
        EXPECT_EQ(w.Shown("NextLvlBtn"), outcome == "completed");
        EXPECT_EQ(w.Shown("PlayAgainBtn"), outcome == "over");
        EXPECT_EQ(w.Shown("NextTarget"), outcome == "completed");
        if (outcome == "completed") {
            EXPECT_EQ(w.On<Label>("NextTarget").text, "NEXT TARGET: " + std::to_string(c.nextTarget));
        }
        EXPECT_EQ(w.On<Label>("YouScore").text, std::to_string(c.score));
        EXPECT_EQ(w.On<Label>("Ratio").text, "66%") << "2 baskets from 3 shots";
    }

    const Settings& settings = w->GetSettings();
    const char* highKey = standard ? "HighScore" : "HighScoreSpreeMode";
    const char* levelKey = standard ? "MaxLevel" : "MaxLevelSpreeMode";
    EXPECT_EQ(settings.HasKey(highKey), c.highScore.has_value());
    if (c.highScore) {
        EXPECT_EQ(settings.GetInt(highKey), *c.highScore);
    }
    EXPECT_EQ(settings.HasKey(levelKey), c.maxLevel.has_value());
    if (c.maxLevel) {
        EXPECT_EQ(settings.GetInt(levelKey), *c.maxLevel);
    }
    EXPECT_FALSE(settings.HasKey(standard ? "HighScoreSpreeMode" : "HighScore")) << "the other mode's record";
    // Only a game over adds the game to the lifetime totals.
    EXPECT_EQ(settings.HasKey("TotalShoots"), outcome == "over");
    if (outcome == "over") {
        EXPECT_EQ(settings.GetInt("TotalShoots"), 3);
        EXPECT_EQ(settings.GetInt("TotalSuccessShoots"), 2);
    }
    std::vector<std::string> errors;
    for (const LogLine& line : w.log.Captured()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    EXPECT_EQ(errors, c.diagnostics);

    const std::string third = (c.third == Third::Avations ? judgement.avations : judgement.foo)->name;
    EXPECT_EQ(judgementSounds(),
              (std::vector<std::string>{judgement.horn->name, judgement.automatGameOver->name, third}));

    // One second later the game stands still whatever the outcome, and further frames change nothing.
    w.Run(1.1);
    EXPECT_FLOAT_EQ(w.TimeScale(), 0.0f);
    const double frozenAt = w.GameTime();
    const int deltaAfter = judgement.deltaScore;
    w.Run(2.0);
    EXPECT_EQ(w.GameTime(), frozenAt);
    EXPECT_EQ(judgement.deltaScore, deltaAfter);
    EXPECT_EQ(judgementSounds().size(), 3u);
}

// deltaBefore is what the earlier levels leave: standard +10 per level, spree +5 × L (then +75 after 11).
INSTANTIATE_TEST_SUITE_P(
    BothModes, Judgement,
    ::testing::Values(
        JudgementCase{"StandardExactly30AtLevel1", "Game", 1, 0, 30, "completed", "LEVEL 1/5 COMPLETED", true, 80, 10,
                      std::nullopt, std::nullopt, {}, Third::Avations, 0.0f},
        JudgementCase{"Standard29AtLevel1", "Game", 1, 0, 29, "over", "GAME OVER", false, 30, 2, 29, 0,
                      {"MaxLevel saved: 0"}, Third::Foo, 1.0f},
        JudgementCase{"StandardLevel2", "Game", 2, 10, 95, "completed", "LEVEL 2/5 COMPLETED", true, 140, 20,
                      std::nullopt, std::nullopt, {}, Third::Avations, 0.0f},
        JudgementCase{"Standard300AtLevel3Wins", "Game", 3, 20, 300, "won", "", true, 30, 20, 300, 3,
                      {"MaxLevel saved: 3"}, Third::Avations, 1.0f},
        JudgementCase{"Standard299AtLevel5", "Game", 5, 40, 299, "over", "GAME OVER", false, 30, 50, 299, 4,
                      {"MaxLevel saved: 4"}, Third::Foo, 1.0f},
        JudgementCase{"SpreeLevel1", "SpreeModGame", 1, 0, 50, "completed", "LEVEL 1/12 COMPLETED", true, 105, 5,
                      std::nullopt, std::nullopt, {}, Third::Avations, 1.0f},
        JudgementCase{"Spree49AtLevel1", "SpreeModGame", 1, 0, 49, "over", "GAME OVER", false, 50, 2, 49, 0,
                      {"levelsController.currentLevel-1: 0", "MAX LEVEL SAVED: 0"}, Third::Foo, 1.0f},
        JudgementCase{"Spree830AtLevel11", "SpreeModGame", 11, 275, 830, "completed", "LEVEL 11/12 COMPLETED", true,
                      950, 350, std::nullopt, std::nullopt, {}, Third::Avations, 1.0f},
        JudgementCase{"Spree960AtLevel7Wins", "SpreeModGame", 7, 105, 960, "won", "", true, 50, 105, 960, 7,
                      {"MaxLevelSpreeMode saved: 7"}, Third::Avations, 1.0f},
        JudgementCase{"SpreeShortAtLevel12", "SpreeModGame", 12, 350, 940, "over", "GAME OVER", false, 50, 374, 940,
                      11, {"levelsController.currentLevel-1: 11", "MAX LEVEL SAVED: 11"}, Third::Foo, 1.0f},
        // Level 12 reached its target (a lower offset) without the winning 950: still a game over.
        JudgementCase{"SpreeTargetButNoWinAtLevel12", "SpreeModGame", 12, 300, 920, "over", "GAME OVER", false, 50,
                      324, 920, 11, {"levelsController.currentLevel-1: 11", "MAX LEVEL SAVED: 11"}, Third::Foo,
                      1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dunk::test
