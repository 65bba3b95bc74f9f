// Cost of one engine frame with 100 objects of a few components each, and the heap allocations it makes
// (the "allocs_per_frame" counter must stay 0 on this path).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/TweenPosition.h"
#include "AllocationCount.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// For the other benchmarks of this program (AllocationCount.h): global operator new is replaced only here.
long DunkAllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

// Counting replacements of the global allocation functions; malloc/free pair up, which GCC cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace dunk {
namespace {

class Spinner : public ComponentOf<Spinner> {
public:
    void Update() override {
        Transform& t = Object().GetTransform();
        t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(GetEngine().GetTime().DeltaTime(), Vec3(0, 1, 0)));
    }
};

class Stepper : public ComponentOf<Stepper> {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
    void Tick() { ++steps; }
    void Update() override {
        if (!IsScheduled("Tick")) Schedule("Tick", 0.5f);
    }
    static constexpr OperationEntry<Stepper> kOperations[] = {
        {"Tick", &Stepper::Tick},
    };
};

void BM_FrameWith100Objects(benchmark::State& state) {
    Log log;
    log.SetEcho(false);
    Engine engine(log);
    for (int i = 0; i < 100; ++i) {
        GameObject& o = engine.CreateObject("Object");
        o.AddComponent<Spinner>();
        o.AddComponent<Stepper>();
        auto& tween = o.AddComponent<TweenPosition>();
        tween.to = Vec3(1.0f, 0.0f, 0.0f);
        tween.style = TweenStyle::PingPong;
        tween.duration = 2.0f;
    }
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60.0);  // warm up: starts, scheduler capacity
    const long before = gAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameWith100Objects);

}  // namespace
}  // namespace dunk

