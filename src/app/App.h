#pragma once
// The program around the engine: picks the backends, loads the start scene, runs the loop and writes the
// summary. The body of the loop is Frame(), which a browser build can hand to the browser.
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "app/AppOptions.h"
#include "platform/backend/DataFolderLock.h"

namespace dunk {

class AutoplayBot;
class Engine;
class GameWindow;
class InputRecorder;
class LeaderboardClient;
class Log;
class ScriptedInput;

class App {
public:
    explicit App(AppOptions options);
    ~App();

    // Sets everything up, runs until the end, writes the summary; returns the exit code.
    int Run();
    // What Run() does before the loop (backends, players, start scene); false when the run cannot start,
    // with the reason on stderr. For drivers that run Frame() themselves (benchmarks, a browser build).
    bool SetUp();
    // One frame; false once the run is over (time is up or the game quit).
    bool Frame();

    Engine& GetEngine() { return *engine_; }
    GameWindow* Window() { return window_.get(); }  // null when headless
    nlohmann::json Summary() const;

private:
    bool SetUpPlayers();

    AppOptions options_;
    std::unique_ptr<Log> log_;
    std::optional<DataFolderLock> dataLock_;  // held until the engine has saved for the last time
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<GameWindow> window_;  // windowed runs; goes before the engine
    std::unique_ptr<ScriptedInput> script_;    // --input
    std::unique_ptr<AutoplayBot> bot_;         // --autoplay
    std::unique_ptr<InputRecorder> recorder_;  // --record
    std::unique_ptr<LeaderboardClient> leaderboard_;  // --leaderboard
    int exitCode_ = 0;
};

}  // namespace dunk
