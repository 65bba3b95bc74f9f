#pragma once
// A headless world with the real court and its physics, the flick shot and the ball supply, and the bare
// match state on "GameController" (no countdown, no judgement), loaded as scene "Game" so that baskets
// score as in the standard mode. Throws go through Engine::GetInput() like a player's finger.
#include <functional>
#include <optional>

#include "TestWorld.h"
#include "hoop/ScoreCount.h"
#include "match/LevelsController.h"
#include "match/PauseController.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "match/TimeCounter.h"
#include "platform/scene/Camera.h"
#include "scenes/BallTemplate.h"
#include "scenes/Court.h"
#include "scenes/CourtPhysics.h"
#include "shooting/CreateNewBall.h"
#include "shooting/ImpulseAndAngleController.h"
#include "shooting/IsBallInShotTrigger.h"

namespace dunk::test {

class CourtWorld : public TestWorld {
public:
    // The bare match state; `clockRuns` starts the level clock at once (so the first ball comes).
    explicit CourtWorld(bool clockRuns = true, std::function<void(Engine&)> extra = {}) {
        engine->Scenes().Register("Game", [this, clockRuns, extra](Engine& e) {
            GameObject& controller = e.CreateObject("GameController");
            controller.AddComponent<LevelsController>();
            controller.AddComponent<PauseController>();
            controller.AddComponent<ScoreSistem>();
            controller.AddComponent<Statistic>();
            TimeCounter& clock = controller.AddComponent<TimeCounter>();
            clock.timeForShowing = TimeCounter::totalLvlTime;
            clock.startLvlTimeCount = clockRuns;
            controller.AddComponent<CreateNewBall>();
            court = BuildCourt(e, controller);
            GameObject& overlay = e.CreateObject("GuiController");
            ball = MakeBallTemplate(e);
            physics = AddCourtPhysicsAndShooting(e, court, controller, &overlay, ball);
            // The game camera from the first frame (the intro belongs to the countdown, not built here).
            court.introCamera->SetActive(false);
            court.mainCamera->SetActive(true);
            if (extra) extra(e);
        });
        engine->LoadSceneNow("Game");
    }

    GameObject& Controller() { return *engine->Find("GameController"); }
    template <class T>
    T& On() { return *Controller().GetComponent<T>(); }
    Camera& MainCam() { return *court.mainCamera->GetComponent<Camera>(); }
    ImpulseAndAngleController& Shot() { return *court.mainCamera->GetComponent<ImpulseAndAngleController>(); }

    Vec2 ScreenOf(const Vec3& world) { return Vec2(MainCam().WorldToScreenPoint(world)); }

    // The ball waiting in the zone, if any.
    GameObject* WaitingBall() {
        for (GameObject* b : engine->FindAllWithTag("Ball")) {
            const auto* flag = b->GetComponent<IsBallInShotTrigger>();
            if (flag != nullptr && flag->ballInShotZone) return b;
        }
        return nullptr;
    }
    size_t BallCount() { return engine->FindAllWithTag("Ball").size(); }

    // Runs frames until a ball waits in the zone (at most `seconds`); the ball or nullptr.
    GameObject* AwaitBall(double seconds = 2.0) {
        for (long i = 0; i < std::lround(seconds / kFrame); ++i) {
            if (GameObject* b = WaitingBall()) return b;
            Frame();
        }
        return WaitingBall();
    }

    void Press(Vec2 at) {
        engine->GetInput().PointerDown(at);
        Frame();
    }
    void Release(Vec2 at) {
        engine->GetInput().PointerMove(at);
        engine->GetInput().PointerUp(at);
        Frame();
    }
    // Press on the waiting ball, lift the finger one frame later at `release` (screen pixels).
    void Flick(GameObject& onBall, Vec2 release) {
        Press(ScreenOf(onBall.GetTransform().Position()));
        Release(release);
    }

    struct Outcome {
        bool scored = false;             // entered the top, then the bottom marker
        bool reachedMultiplier = false;  // counted as a shot
        bool gone = false;               // destroyed
        double goneAfter = 0.0;          // seconds after the release
        Vec3 lastPosition{0.0f};         // where it was last seen
    };
    // Throws the waiting ball and follows it until it is gone (at most `seconds`).
    Outcome Throw(Vec2 release, double seconds = 10.0) {
        Outcome out;
        GameObject* waiting = AwaitBall();
        if (waiting == nullptr) return out;
        Handle<GameObject> thrown(waiting);
        Flick(*waiting, release);
        const double start = engine->GetTime().GameSeconds();
        while (engine->GetTime().GameSeconds() - start < seconds) {
            GameObject* b = thrown.Get();
            if (b == nullptr) {
                out.gone = true;
                out.goneAfter = engine->GetTime().GameSeconds() - start;
                break;
            }
            out.lastPosition = b->GetTransform().Position();
            if (const auto* score = b->GetComponent<ScoreCount>()) {
                out.scored = out.scored || score->isThisGoalBall;
                out.reachedMultiplier = out.reachedMultiplier || !score->writeShootChoise;
            }
            Frame();
        }
        return out;
    }

    CourtObjects court;
    CourtPhysicsObjects physics;
    TemplateRef ball;
};

// The release point that drops a ball from the spawn point through the rim at rest.
inline constexpr Vec3 kSweetSpot{0.04f, 0.98f, 0.70f};

}  // namespace dunk::test
