#pragma once
// The program around the engine: picks the backends, loads the start scene, runs the loop and writes the
// summary. The body of the loop is Frame(), which a browser build can hand to the browser.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "app/AppOptions.h"

namespace dunk {

class Engine;
class Log;

class App {
public:
    explicit App(AppOptions options);
    ~App();

    // Sets everything up, runs until the end, writes the summary; returns the exit code.
    int Run();
    // One frame; false once the run is over (time is up or the game quit).
    bool Frame();

    Engine& GetEngine() { return *engine_; }
    nlohmann::json Summary() const;

private:
    bool SetUp();

    AppOptions options_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Engine> engine_;
    int exitCode_ = 0;
};

}  // namespace dunk
