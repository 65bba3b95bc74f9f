// A press that leaves a judged level, at any moment after the judgement: before the freeze that the
// judgement scheduled one second ahead, just before it, and after it. Every press leads to its scene load,
// and the new scene plays at time scale 1.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "match/NextLvl.h"
#include "match/ScoreSistem.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

struct Press {
    const char* name;
    const char* scene;
    int score;            // at the end of level 1: decides the outcome
    const char* outcome;  // expected outcome of level 1
    const char* button;   // the button pressed, or "back" for the back key
    const char* loads;
};

void PrintTo(const Press& p, std::ostream* os) { *os << p.name; }

class PressAfterJudgement : public ::testing::TestWithParam<std::tuple<Press, double>> {};

TEST_P(PressAfterJudgement, LeadsToItsSceneLoad) {
    const auto& [p, after] = GetParam();
    GameWorld w(p.scene);
    w.On<ScoreSistem>().curScore = p.score;
    NextLvl& judgement = w.On<NextLvl>();
    ASSERT_TRUE(w.RunUntil([&] { return judgement.outcome != "none"; }));
    ASSERT_EQ(judgement.outcome, p.outcome);

    w.Run(after);
    // Taken before the press: the main-menu buttons' advert route leaves at once when no advert is ready.
    const Handle<GameObject> judged(w.Controller());
    if (std::string(p.button) == "back") {
        w.Back();
    } else {
        w.Click(p.button);
    }
    ASSERT_TRUE(w.RunUntil([&] { return !judged; }, 3.0)) << "the scene was never left";
    EXPECT_EQ(w->ActiveScene(), p.loads);
    w.Run(0.5);
    EXPECT_FLOAT_EQ(w.TimeScale(), 1.0f) << "the new scene plays";
}

INSTANTIATE_TEST_SUITE_P(
    EveryLeave, PressAfterJudgement,
    ::testing::Combine(
        ::testing::Values(
            Press{"OverStandard_PlayAgain", "Game", 0, "over", "PlayAgainBtn", "Game"},
            Press{"OverStandard_MainMenu", "Game", 0, "over", "ResultMainMenuBtn", "MainMenu"},
            Press{"OverStandard_BackKey", "Game", 0, "over", "back", "MainMenu"},
            Press{"OverSpree_PlayAgain", "SpreeModGame", 0, "over", "PlayAgainBtn", "SpreeModGame"},
            Press{"OverSpree_MainMenu", "SpreeModGame", 0, "over", "ResultMainMenuBtn", "MainMenu"},
            Press{"OverSpree_BackKey", "SpreeModGame", 0, "over", "back", "MainMenu"},
            Press{"WonStandard_PlayAgain", "Game", 300, "won", "WinPlayAgainBtn", "Game"},
            Press{"WonStandard_MainMenu", "Game", 300, "won", "WinMainMenuBtn", "MainMenu"},
            Press{"WonStandard_BackKey", "Game", 300, "won", "back", "MainMenu"},
            Press{"WonSpree_PlayAgain", "SpreeModGame", 950, "won", "WinPlayAgainBtn", "SpreeModGame"},
            Press{"WonSpree_MainMenu", "SpreeModGame", 950, "won", "WinMainMenuBtn", "MainMenu"},
            Press{"WonSpree_BackKey", "SpreeModGame", 950, "won", "back", "MainMenu"},
            Press{"CompletedStandard_MainMenu", "Game", 30, "completed", "ResultMainMenuBtn", "MainMenu"},
            Press{"CompletedStandard_BackKey", "Game", 30, "completed", "back", "MainMenu"},
            Press{"CompletedSpree_MainMenu", "SpreeModGame", 60, "completed", "ResultMainMenuBtn", "MainMenu"},
            Press{"CompletedSpree_BackKey", "SpreeModGame", 60, "completed", "back", "MainMenu"}),
        ::testing::Values(0.1, 0.5, 0.9, 1.5)),
    [](const auto& info) {
        const double after = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(static_cast<int>(after * 10.0 + 0.5)) +
               "tenthsAfter";
    });

}  // namespace
}  // namespace dunk::test
