// Cost of one 0.02 s physics step on a court-like scene: a floor, a few static boxes, a rim made of a ring of
// boxes and the two score triggers under it, with 1 or 40 balls bouncing. Balls are thrown again every 5 s of
// simulated time so that the step keeps doing real contact work instead of measuring sleeping bodies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace dunk {
namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerThrow = 250;

BodyDef BoxDef(glm::vec3 position, glm::vec3 halfExtents, bool trigger = false) {
    BodyDef def;
    def.position = position;
    def.trigger = trigger;
    ShapeDef shape;
    shape.halfExtents = halfExtents;
    def.shapes.push_back(shape);
    return def;
}

struct Court {
    explicit Court(int ballCount) : world(&log) {
        log.SetEcho(false);
        world.CreateBody(BoxDef({0.0f, -0.5f, 0.0f}, {6.0f, 0.5f, 6.0f}));    // floor
        world.CreateBody(BoxDef({0.0f, 1.5f, 0.95f}, {1.5f, 1.0f, 0.04f}));   // backboard
        world.CreateBody(BoxDef({-2.0f, 0.5f, 0.0f}, {0.1f, 0.5f, 3.0f}));    // side walls
        world.CreateBody(BoxDef({2.0f, 0.5f, 0.0f}, {0.1f, 0.5f, 3.0f}));
        BodyDef rim;
        rim.position = {0.0f, 1.0f, 0.6f};
        for (int i = 0; i < 16; ++i) {
            const float a = glm::two_pi<float>() * i / 16.0f;
            ShapeDef piece;
            piece.halfExtents = {0.02f, 0.01f, 0.04f};
            piece.localPosition = {0.19f * std::cos(a), 0.0f, 0.19f * std::sin(a)};
            piece.localRotation = glm::angleAxis(-a, glm::vec3(0.0f, 1.0f, 0.0f));
            rim.shapes.push_back(piece);
        }
        world.CreateBody(rim);
        world.CreateBody(BoxDef({0.0f, 1.08f, 0.6f}, {0.12f, 0.05f, 0.12f}, true));  // top marker
        world.CreateBody(BoxDef({0.0f, 0.85f, 0.6f}, {0.12f, 0.05f, 0.12f}, true));  // bottom marker
        for (int i = 0; i < ballCount; ++i) {
            BodyDef ball;
            ball.kind = BodyKind::Dynamic;
            ball.mass = 0.6f;
            ball.restitution = 0.8f;
            ball.ccd = true;
            ShapeDef sphere;
            sphere.type = ShapeDef::Type::Sphere;
            sphere.radius = 0.1f;
            ball.shapes.push_back(sphere);
            balls.push_back(world.CreateBody(ball));
        }
        Throw();
    }

    // Every ball from its own spot towards the rim area, a little differently each time.
    void Throw() {
        ++throws;
        for (size_t i = 0; i < balls.size(); ++i) {
            const float f = static_cast<float>(i);
            world.SetTransform(balls[i], {-1.5f + 0.075f * f, 0.5f + 0.02f * f, -1.9f},
                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            world.SetLinearVelocity(balls[i], {1.2f - 0.06f * f, 4.7f + 0.01f * throws, 3.9f});
            world.SetAngularVelocity(balls[i], {-3.0f, 0.0f, 0.0f});
        }
    }

    Log log;
    PhysicsWorld world;
    std::vector<BodyId> balls;
    int throws = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    Court court(static_cast<int>(state.range(0)));
    // One full throw untimed, so that Bullet's pools and our event lists have grown to size.
    for (int i = 0; i < kStepsPerThrow; ++i) court.world.Step(kStep);
    court.Throw();

    size_t events = 0;
    int step = 0;
    for (auto _ : state) {
        court.world.Step(kStep);
        events += court.world.TriggerEvents().size() + court.world.ContactEvents().size();
        if (++step % kStepsPerThrow == 0) {
            state.PauseTiming();
            court.Throw();
            state.ResumeTiming();
        }
    }
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dunk
