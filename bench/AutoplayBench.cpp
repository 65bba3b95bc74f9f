// Headless speed of a whole game played by the autoplay bot, from its first frame to the end of the game:
// "sim_s_per_wall_s" is game seconds simulated per wall-clock second (the aim is at least 500).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "game/GameMode.h"
#include "match/NextLvl.h"
#include "platform/Engine.h"

namespace dunk {
namespace {

bool GameOver(Engine& engine) {
    const GameObject* controller = engine.Find("GameController");
    const NextLvl* judgement = controller != nullptr ? controller->GetComponent<NextLvl>() : nullptr;
    return judgement != nullptr && (judgement->outcome == "won" || judgement->outcome == "over");
}

void BM_AutoplayWholeGame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "dunkstorm-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double simulated = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(std::filesystem::path(dir) / "settings.json");  // every game starts fresh
        AppOptions options;
        options.headless = true;
        options.scene = state.range(0) == 0 ? scene_names::kGame : scene_names::kSpree;
        options.dataDir = dir;
        options.seed = 1;
        options.seconds = 600.0;
        options.logLevel = "off";
        options.autoplay = true;
        App app(options);
        // Start-up (generating the sounds, textures and meshes, building the scene) is paid once per
        // run, not per simulated second; the count starts with the first frame.
        if (!app.SetUp()) {
            state.SkipWithError("the app did not start");
            break;
        }
        state.ResumeTiming();
        while (!GameOver(app.GetEngine()) && app.Frame()) {
        }
        simulated += app.GetEngine().GetTime().GameSeconds();
        frames += app.GetEngine().GetTime().FrameCount();
        if (!GameOver(app.GetEngine())) state.SkipWithError("the game did not end");
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutoplayWholeGame)->ArgName("spree")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace dunk
