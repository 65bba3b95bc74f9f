// Soak: the autoplay bot plays game after game headless, like a player who keeps going: it takes every
// next level, and when a game ends it looks at the result for a moment and presses PLAY AGAIN. Two hours
// of played (unscaled) time per mode. Every ten minutes it prints the resident memory, the heap in use (what
// the program holds, which the resident figure rounds to whole pages the C library keeps), the live objects
// and components and the kept sound record; a flat line is the expected result. The counters give the start
// and end figures and the growth of memory between the first checkpoint and the last.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/App.h"
#include "app/AutoplayBot.h"
#include "app/ScreenTargets.h"
#include "game/GameMode.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"

namespace dunk {
namespace {

constexpr double kSoakSeconds = 2.0 * 3600.0;
constexpr double kReportEvery = 600.0;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kResultLook = 1.0;  // unscaled seconds on the result panel before PLAY AGAIN

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double HeapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The play-again button of whichever result panel is up; nullptr while none is.
GameObject* PlayAgainButton(Engine& engine) {
    for (const char* name : {"WinPlayAgainBtn", "PlayAgainBtn"}) {
        if (GameObject* button = engine.Find(name)) return button;
    }
    return nullptr;
}

void BM_Soak(benchmark::State& state) {
    const char* mode = state.range(0) == 0 ? scene_names::kGame : scene_names::kSpree;
    std::string dir = (std::filesystem::temp_directory_path() / "dunkstorm-soak-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        AppOptions options;
        options.headless = true;
        options.scene = mode;
        options.dataDir = dir;
        options.seed = 11;
        options.logLevel = "off";
        options.frameDt = kFrame;
        App app(options);
        if (!app.SetUp()) {
            state.SkipWithError("the app did not start");
            break;
        }
        Engine& engine = app.GetEngine();
        uint64_t games = 0, won = 0;
        int deepestLevel = 0;
        auto bot = std::make_unique<AutoplayBot>(0.8, options.seed);
        int64_t endedAtUs = -1;
        bool releasePending = false;
        Vec2 pressedAt{0.0f};
        double nextReport = 0.0, firstRss = 0.0, lastRss = 0.0, firstHeap = 0.0, lastHeap = 0.0;
        size_t peakObjects = 0, peakComponents = 0, peakPlays = 0;
        int64_t frames = 0;
        std::printf("soak %s: played_s rss_mb heap_mb objects components kept_plays games\n", mode);
        while (engine.GetTime().UnscaledSeconds() < kSoakSeconds) {
            const int64_t nowUs = engine.GetTime().UnscaledMicros();
            const int64_t frameEndUs = nowUs + std::llround(kFrame * 1e6);
            Input& input = engine.GetInput();
            if (releasePending) {
                input.PointerUp(pressedAt);
                releasePending = false;
            } else if (bot->GameEnded()) {
                if (endedAtUs < 0) {
                    endedAtUs = nowUs;
                    const nlohmann::json match = app.Summary()["match"];
                    won += match.value("outcome", "") == "won" ? 1 : 0;
                    deepestLevel = std::max(deepestLevel, match.value("level", 0));
                }
                GameObject* again = PlayAgainButton(engine);
                if (again != nullptr && nowUs - endedAtUs > std::llround(kResultLook * 1e6) &&
                    ScreenTargets::OverlayCentre(engine, *again, pressedAt)) {
                    input.PointerDown(pressedAt);
                    releasePending = true;
                    ++games;
                    // The scene is built anew: a fresh player for the next game.
                    bot = std::make_unique<AutoplayBot>(0.8, options.seed + games);
                    endedAtUs = -1;
                }
            } else {
                bot->Act(engine, frameEndUs);
            }
            if (!app.Frame()) break;
            ++frames;
            const double played = engine.GetTime().UnscaledSeconds();
            if (played + 1e-9 >= nextReport) {
                const double rss = ResidentMb(), heap = HeapInUseMb();
                std::printf("soak %s: %8.0f %7.1f %7.3f %7zu %10zu %10zu %5llu\n", mode, played, rss, heap,
                            engine.ObjectCount(),
                            engine.LiveComponents().size(), engine.GetAudio().Plays().size(),
                            static_cast<unsigned long long>(games));
                std::fflush(stdout);
                if (nextReport == 0.0) {
                    firstRss = rss;
                    firstHeap = heap;
                }
                lastRss = rss;
                lastHeap = heap;
                nextReport += kReportEvery;
            }
            peakObjects = std::max(peakObjects, engine.ObjectCount());
            peakComponents = std::max(peakComponents, engine.LiveComponents().size());
            peakPlays = std::max(peakPlays, engine.GetAudio().Plays().size());
        }
        state.counters["played_s"] = engine.GetTime().UnscaledSeconds();
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["games"] = static_cast<double>(games);
        state.counters["won"] = static_cast<double>(won);
        state.counters["deepest_level"] = deepestLevel;
        state.counters["rss_first_mb"] = firstRss;
        state.counters["rss_last_mb"] = lastRss;
        state.counters["rss_growth_mb"] = lastRss - firstRss;
        state.counters["heap_first_mb"] = firstHeap;
        state.counters["heap_growth_mb"] = lastHeap - firstHeap;
        state.counters["peak_objects"] = static_cast<double>(peakObjects);
        state.counters["peak_components"] = static_cast<double>(peakComponents);
        state.counters["peak_kept_plays"] = static_cast<double>(peakPlays);
        if (games == 0) state.SkipWithError("no game came to its end");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Soak)->ArgName("spree")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace dunk
