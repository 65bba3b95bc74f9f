// Storms of input, as a hostile or careless player makes them: random presses, moves and releases all over
// the screen, clicks on every button of the scene whether it shows or not, the back key, several events in
// one frame, while the autoplay bot keeps throwing in between (so baskets, levels and result panels
// happen). After every frame the match must still make sense.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/ScreenTargets.h"
#include "hoop/ScoreCount.h"
#include "match/LevelsController.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "match/TimeCounter.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "scenes/GameWorld.h"
#include "shooting/IsBallInShotTrigger.h"

namespace dunk::test {
namespace {

// Balls waiting to be thrown: in the shot zone, gravity still off.
int WaitingBalls(Engine& engine) {
    int n = 0;
    for (Component* c : engine.LiveComponents()) {
        auto* flag = dynamic_cast<IsBallInShotTrigger*>(c);
        if (flag == nullptr || !flag->ballInShotZone) continue;
        GameObject& ball = flag->Object();
        if (ball.DestroyPending() || !ball.ActiveInHierarchy() || !ball.CompareTag("Ball")) continue;
        const RigidBody* body = ball.GetComponent<RigidBody>();
        if (body == nullptr || !body->UseGravity()) ++n;
    }
    return n;
}

// Balls that have scored but not reached the shot counter below the hoop yet: a basket is awarded the frame
// after the ball leaves the net, the shot is counted a little lower, so for a few frames baskets run ahead.
int ScoredNotYetCounted(Engine& engine) {
    int n = 0;
    for (Component* c : engine.LiveComponents()) {
        auto* count = dynamic_cast<ScoreCount*>(c);
        if (count != nullptr && count->isThisGoalBall && count->writeShootChoise && !count->Object().DestroyPending())
            ++n;
    }
    return n;
}

std::vector<std::string> ButtonNames(Engine& engine) {
    std::vector<std::string> names;
    for (Component* c : engine.LiveComponents()) {
        if (dynamic_cast<Button*>(c) != nullptr) names.push_back(c->Object().Name());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

struct Totals {
    int games = 0;
    int scenes = 0;
    int deepestLevel = 0;
    int mostShots = 0;
    int clicks = 0;
};

class InputStorm : public ::testing::TestWithParam<const char*> {};

TEST_P(InputStorm, MatchStaysConsistent) {
    const std::string mode = GetParam();
    const int maxLevel = mode == "Game" ? 5 : 12;
    Totals totals;
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameWorld w(mode);
        std::mt19937 random(seed + (mode == "Game" ? 0u : 100u));
        const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; };
        const Vec2 screen = w->ScreenSize();
        const auto anywhere = [&] {
            return Vec2(std::uniform_real_distribution<float>(-20.0f, screen.x + 20.0f)(random),
                        std::uniform_real_distribution<float>(-20.0f, screen.y + 20.0f)(random));
        };

        std::string scene;
        std::vector<std::string> buttons;
        std::unique_ptr<AutoplayBot> bot;
        Handle<GameObject> game;
        int lastScore = 0;
        for (int frame = 0; frame < 30000; ++frame) {
            Engine& engine = *w;
            if (engine.ActiveScene() != scene) {
                scene = engine.ActiveScene();
                buttons = ButtonNames(engine);
                bot = std::make_unique<AutoplayBot>(0.5, seed + frame);
                ++totals.scenes;
            }
            Input& input = engine.GetInput();
            const int64_t frameEndUs = engine.GetTime().UnscaledMicros() + 16667;
            if (chance(0.6)) bot->Act(engine, frameEndUs);
            // Back in the menu, the player starts another game of this mode after a moment.
            if (scene == "MainMenu" && frame % 120 == 0) {
                GameObject* start = engine.Find(mode == "Game" ? "StartMainModeBtn" : "StartSpreeModeBtn");
                Vec2 at;
                if (start != nullptr && ScreenTargets::OverlayCentre(engine, *start, at)) {
                    input.PointerDown(at);
                    input.PointerUp(at);
                }
            }
            // Storms come in bursts: ten seconds of many events every two and a half minutes, a stray event
            // now and then in between, so levels also run to their end and result panels get stormed too.
            const bool burst = frame % 9000 >= 8400;
            const int events = chance(burst ? 0.3 : 0.004) ? std::uniform_int_distribution<int>(1, 6)(random) : 0;
            for (int e = 0; e < events; ++e) {
                // Down, move, up anywhere; a press on the waiting ball; a button; the back key (which
                // leaves a game for the menu, so it is rarer: games must run long enough to score).
                const int kind = std::discrete_distribution<int>({3.0, 3.0, 3.0, 2.0, 3.0, 0.3})(random);
                if (kind == 0) {
                    input.PointerDown(anywhere());
                } else if (kind == 1) {
                    input.PointerMove(anywhere());
                } else if (kind == 2) {
                    input.PointerUp(anywhere());
                } else if (kind == 3) {
                    if (GameObject* ball = ScreenTargets::WaitingBall(engine)) {
                        Vec2 at;
                        if (ScreenTargets::WorldToScreen(engine, ball->GetTransform().Position(), at))
                            input.PointerDown(at);
                    }
                } else if (kind == 4 && !buttons.empty()) {
                    // A button by name, shown or not: a press and release on where it is.
                    const std::string& name =
                        buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random)];
                    GameObject* button = w.Any(name);
                    Vec2 at;
                    if (button != nullptr && ScreenTargets::OverlayCentre(engine, *button, at)) {
                        input.PointerDown(at);
                        input.PointerUp(at);
                        ++totals.clicks;
                    }
                } else if (kind == 5) {
                    input.BackKey();
                }
            }
            w.Frame();

            GameObject* controller = engine.Find("GameController");
            if (controller == nullptr) continue;  // the main menu
            if (game.Get() != controller) {
                game = Handle<GameObject>(controller);
                lastScore = 0;
                ++totals.games;
            }
            const auto* levels = controller->GetComponent<LevelsController>();
            const auto* score = controller->GetComponent<ScoreSistem>();
            const auto* stats = controller->GetComponent<Statistic>();
            const auto* clock = controller->GetComponent<TimeCounter>();
            ASSERT_TRUE(levels && score && stats && clock);
            ASSERT_GE(score->curScore, lastScore) << "frame " << frame << " in " << engine.ActiveScene();
            lastScore = score->curScore;
            ASSERT_GE(levels->currentLevel, 1) << "frame " << frame;
            ASSERT_LE(levels->currentLevel, engine.ActiveScene() == "Game" ? 5 : 12) << "frame " << frame;
            ASSERT_LE(stats->successShootsInCurGame, stats->totalShootsInCurGame + ScoredNotYetCounted(engine))
                << "frame " << frame;
            ASSERT_GE(clock->timeForShowing, 0) << "frame " << frame;
            ASSERT_LE(WaitingBalls(engine), 1) << "frame " << frame;
            totals.deepestLevel = std::max(totals.deepestLevel, static_cast<int>(levels->currentLevel));
            totals.mostShots = std::max(totals.mostShots, static_cast<int>(stats->totalShootsInCurGame));
        }
    }
    std::printf("storm %s: games %d scenes %d deepest level %d most shots %d clicks %d\n", mode.c_str(), totals.games,
                totals.scenes, totals.deepestLevel, totals.mostShots, totals.clicks);
    // The storm reached the parts it is meant to shake.
    EXPECT_GT(totals.mostShots, 10);
    EXPECT_GT(totals.clicks, 100);
    EXPECT_GT(totals.games, 3) << "games started again (play again, restart, the menu)";
    EXPECT_GE(totals.deepestLevel, 2) << "levels were completed and the next one taken";
    EXPECT_LE(totals.deepestLevel, maxLevel);
    RecordProperty("games", totals.games);
    RecordProperty("deepestLevel", totals.deepestLevel);
}

INSTANTIATE_TEST_SUITE_P(BothModes, InputStorm, ::testing::Values("Game", "SpreeModGame"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace dunk::test
