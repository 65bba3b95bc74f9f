// Cost of the real court of the game scene on Bullet: one 0.02-s physics step with 1 or 40 balls in play
// (BM_CourtPhysicsStep), and one whole 1/60-s frame of the standard game scene in play, clock running, the ball
// supply and the flick shot working, with 1 or 40 balls (BM_GameFrameInPlay). The extra balls are copies
// of the real ball template, thrown at the hoop again and again from around the spawn point; they are
// retagged so the shot zone and the gutter leave them alone and their number stays put. In the frame benchmark
// the game's own balls (the waiting one and those flicked at the sweet spot twice a second) come on top
// ("game_balls" on average).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "scenes/BallTemplate.h"
#include "scenes/SceneCatalog.h"
#include "shooting/ImpulseAndAngleController.h"
#include "shooting/IsBallInShotTrigger.h"

namespace dunk {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kStepsBetweenThrows = 120;  // 2.4 s: balls are in the air, on the rim, in the net, rolling
const Vec3 kSpawn{-1.0f, 0.47f, -1.9f};
const Vec3 kSweetSpot{0.04f, 0.98f, 0.70f};
constexpr float kGutterZ = 0.96f;  // past the floor's end

struct GameInPlay {
    explicit GameInPlay(int extraBalls) : engine(log) {
        log.SetEcho(false);
        log.SetLevel(LogLevel::Off);
        SceneCatalog::RegisterAll(engine);
        engine.LoadSceneNow(scene_names::kGame);
        // Through the intro and the countdown until the clock runs and the first ball waits.
        for (int i = 0; i < 20 * 60 && !Waiting(); ++i) engine.RunFrame(kFrame);
        const TemplateRef ball = MakeBallTemplate(engine);
        for (int i = 0; i < extraBalls; ++i) {
            GameObject& b = engine.Instantiate(*ball, kSpawn, Quat(1.0f, 0.0f, 0.0f, 0.0f));
            b.SetTag("BenchBall");
            b.GetComponent<Animator>()->SetEnabled(false);  // as a throw leaves it
            balls.emplace_back(b.GetComponent<RigidBody>());
        }
        engine.RunFrame(kFrame);
    }

    GameObject* Waiting() {
        for (GameObject* b : engine.FindAllWithTag("Ball")) {
            if (b->GetComponent<IsBallInShotTrigger>()->ballInShotZone) return b;
        }
        return nullptr;
    }

    // Ball i is thrown from its own spot of a grid behind and above the spawn point (spots 0.21 m apart,
    // so no ball is ever put into another) every kStepsBetweenThrows steps, the balls spread over that time,
    // and at once when it reaches the gutter, where in the game it would be gone and a new one thrown.
    void ThrowDue(int step) {
        const int n = static_cast<int>(balls.size());
        for (int i = 0; i < n; ++i) {
            RigidBody* rb = balls[i].Get();
            if (rb == nullptr) continue;
            Transform& t = rb->Object().GetTransform();
            const bool due = (step + i * kStepsBetweenThrows / n) % kStepsBetweenThrows == 0;
            if (!due && t.Position().z <= kGutterZ) continue;
            const Vec3 from(-1.9f + 0.21f * static_cast<float>(i % 10), 0.9f + 0.21f * static_cast<float>(i / 10),
                            -2.3f);
            t.SetPosition(from);
            rb->SetUseGravity(true);
            rb->Launch(ImpulseAndAngleController::BallisticVelocity(from, kSweetSpot + Vec3(0.2f * (from.x - kSpawn.x), 0.0f, 0.0f),
                                                                      50.0f, 9.81f));
        }
    }

    // The level never runs out: every clock tick is a first tick.
    void HoldTheClock() {
        if (auto* clock = engine.Find("GameController")->GetComponent<TimeCounter>()) clock->startGetStTime = true;
    }

    // A player's flick at the sweet spot: press on the waiting ball now, release on a later frame.
    void Flick(int frame) {
        Input& input = engine.GetInput();
        const Camera& camera = *engine.MainCamera();
        if (frame % 30 == 0) {
            if (GameObject* b = Waiting()) input.PointerDown(Vec2(camera.WorldToScreenPoint(b->GetTransform().Position())));
        } else if (frame % 30 == 2 && input.PointerHeld()) {
            const Vec2 release(camera.WorldToScreenPoint(kSweetSpot));
            input.PointerMove(release);
            input.PointerUp(release);
        }
    }

    Log log;
    Engine engine;
    std::vector<Handle<RigidBody>> balls;
};

void BM_CourtPhysicsStep(benchmark::State& state) {
    GameInPlay game(static_cast<int>(state.range(0)) - 1);  // the waiting ball is the first
    PhysicsScene& physics = game.engine.GetPhysics();
    int step = 0;
    for (; step < 2 * kStepsBetweenThrows; ++step) {  // warm up: pools and event lists grow to size
        game.ThrowDue(step);
        physics.Step(0.02f);
    }
    for (auto _ : state) {
        game.ThrowDue(step++);
        physics.Step(0.02f);
    }
}
BENCHMARK(BM_CourtPhysicsStep)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_GameFrameInPlay(benchmark::State& state) {
    GameInPlay game(static_cast<int>(state.range(0)) - 1);
    int frame = 0;
    const auto one = [&] {
        game.HoldTheClock();
        game.Flick(frame);
        // Roughly 1.2 physics steps a frame: throw on the step count the frame reaches.
        game.ThrowDue(static_cast<int>(game.engine.GetTime().PhysicsMicros() / Time::kPhysicsStepUs));
        game.engine.RunFrame(kFrame);
        ++frame;
    };
    for (int i = 0; i < 600; ++i) one();  // warm up
    size_t played = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        one();
        played += game.engine.FindAllWithTag("Ball").size();
        ++frames;
    }
    state.counters["game_balls"] = static_cast<double>(played) / static_cast<double>(std::max<int64_t>(frames, 1));

}
BENCHMARK(BM_GameFrameInPlay)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dunk
