// Frames per second of the whole game in a 540 × 960 offscreen window during play: the engine's frame
// with the autoplay bot throwing, building the render frame, drawing it, presenting it and waiting for the
// GPU (llvmpipe here). Compare LP_NUM_THREADS unset with LP_NUM_THREADS=2 (a two-core machine).
// Also the cost and heap allocations of building one render frame of play from the engine's state.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AllocationCount.h"
#include "app/App.h"
#include "app/GameAssets.h"
#include "app/GameWindow.h"
#include "hoop/GoalRing.h"
#include "match/ScoreSistem.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/render/GlRenderer.h"
#include "platform/view/SceneRenderer.h"
#include "scenes/SceneCatalog.h"

namespace dunk {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kPlayStarts = 7.0;  // game seconds: the intro and the countdown are over, a ball waits

std::filesystem::path FreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dunkstorm-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return std::filesystem::temp_directory_path();
    return pattern;
}

// The game scene in an offscreen window of the benchmark's size (its two arguments), with a data folder of
// its own and fixed 1/60 s steps: the same play on every run.
AppOptions GameInWindow(const benchmark::State& state, bool autoplay) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AppOptions options;
    options.scene = scene_names::kGame;
    options.autoplay = autoplay;
    options.frameDtGiven = true;
    options.logLevel = "error";
    options.dataDir = FreshDataDir();
    options.windowWidth = static_cast<int>(state.range(0));
    options.windowHeight = static_cast<int>(state.range(1));
    return options;
}

void BM_GameFrameInWindow(benchmark::State& state) {
    const AppOptions options = GameInWindow(state, true);
    App app(options);
    if (!app.SetUp() || app.Window() == nullptr) {
        state.SkipWithError("no offscreen OpenGL ES 3 window");
        return;
    }
    while (app.GetEngine().GetTime().GameSeconds() < kPlayStarts) app.Frame();
    GlRenderer& renderer = app.Window()->Renderer();
    for (auto _ : state) {
        app.Frame();
        renderer.Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["meshes"] = renderer.Stats().meshInstances;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("LP_NUM_THREADS=") + (threads != nullptr ? threads : "unset"));
    std::filesystem::remove_all(options.dataDir);
}
// One long run: about 10 s of play, levels and throws included; at the default window, a full-HD phone and
// a tall one.
BENCHMARK(BM_GameFrameInWindow)->Args({540, 960})->Args({1080, 1920})->Args({1080, 2400})->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

// Frames of play with a basket's celebration every 30 frames (the "+2" popping in, the rim's glow, the
// camera's shake), no throws: what the pops cost, their text images included ("text_images": made in the
// timed frames). Fixed 1/60 s steps: every pop passes through the first one's sizes, which the text
// cache may still hold.
void BM_ScorePopInWindow(benchmark::State& state) {
    const AppOptions options = GameInWindow(state, false);
    App app(options);
    if (!app.SetUp() || app.Window() == nullptr) {
        state.SkipWithError("no offscreen OpenGL ES 3 window");
        return;
    }
    Engine& engine = app.GetEngine();
    engine.GetSettings().SetInt("TutorAvailability", 0);  // the first-shot tutorial would stop the clock
    while (engine.GetTime().GameSeconds() < kPlayStarts) app.Frame();
    GameObject* controller = engine.Find("GameController");
    if (controller == nullptr || controller->GetComponent<GoalRing>() == nullptr) {
        state.SkipWithError("no goal celebration in the game scene");
        return;
    }
    GlRenderer& renderer = app.Window()->Renderer();
    const int madeBefore = renderer.Stats().textTexturesMade;
    long frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            controller->GetComponent<ScoreSistem>()->multipl = 1;
            controller->GetComponent<TimeCounter>()->timeForShowing = 30;
            controller->GetComponent<GoalRing>()->startGoalRing = true;
        }
        app.Frame();
        renderer.Finish();
    }
    state.counters["text_images"] = renderer.Stats().textTexturesMade - madeBefore;
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_ScorePopInWindow)->Args({540, 960})->Args({1080, 2400})->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// Only SceneRenderer::Build, on a headless game in play (no GPU needed); the engine's frames between
// builds are not timed or counted. "allocs_per_build" must stay 0.
void BM_BuildGameFrame(benchmark::State& state) {
    Log log;
    log.SetEcho(false);
    Engine engine(log);
    SceneCatalog::RegisterAll(engine);
    engine.LoadSceneNow(scene_names::kGame);
    SceneRenderer scene(log);
    uint32_t id = 1;
    for (const std::string& name : GameAssets::MeshNames()) scene.RegisterMesh(name, MeshId(id++));
    for (const std::string& name : GameAssets::TextureNames()) scene.RegisterTexture(name, TextureId(id++));
    while (engine.GetTime().GameSeconds() < kPlayStarts) {
        engine.RunFrame(kFrame);
        scene.Build(engine);
    }
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.RunFrame(kFrame);
        const long before = DunkAllocationCount();
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene.Build(engine).meshes.size());
        allocations += DunkAllocationCount() - before;
    }
    state.counters["allocs_per_build"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["meshes"] = static_cast<double>(scene.Frame().meshes.size());
    state.counters["overlay"] = static_cast<double>(scene.Frame().overlay.size());
    engine.Shutdown();
}
BENCHMARK(BM_BuildGameFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace dunk
