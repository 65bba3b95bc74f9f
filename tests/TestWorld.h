#pragma once
// A headless engine for tests: captured log (not echoed), memory-only settings, fixed frame time, English
// texts (EngineDef::language) unless told otherwise.
// Build just the objects a behaviour needs, then run frames.
#include <cmath>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace dunk::test {

class TestWorld {
public:
    explicit TestWorld(EngineDef def = {}) {
        // English unless a test asks for another language, whatever the machine's locale.
        if (def.language.empty()) def.language = "en";
        log.SetEcho(false);
        log.SetCapture(true);
        engine = std::make_unique<Engine>(log, def);
    }
    ~TestWorld() { engine->Shutdown(); }

    Engine& operator*() { return *engine; }
    Engine* operator->() { return engine.get(); }

    void Frame(double dt = kFrame) { engine->RunFrame(dt); }
    // Runs frames of `dt` until `seconds` of unscaled time have passed.
    void Run(double seconds, double dt = kFrame) {
        const long frames = std::lround(seconds / dt);
        for (long i = 0; i < frames; ++i) engine->RunFrame(dt);
    }
    // Runs frames until the game clock reaches `seconds` (at most `maxFrames`).
    void RunUntilGameTime(double seconds, double dt = kFrame, long maxFrames = 100000) {
        for (long i = 0; i < maxFrames && engine->GetTime().GameSeconds() + 1e-9 < seconds; ++i) engine->RunFrame(dt);
    }
    bool Logged(LogLevel level, std::string_view text) const { return log.Contains(level, text); }
    bool LoggedContaining(LogLevel level, std::string_view part) const {
        for (const LogLine& line : log.Captured()) {
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    static constexpr double kFrame = 1.0 / 60.0;
    Log log;
    std::unique_ptr<Engine> engine;
};

}  // namespace dunk::test
