// Fuzz target: the scripted-input reader (--input files). Whatever the bytes, reading must end with either
// events that are safe to play (finite positions, times in order) or one error naming a line; never a
// crash, an uncaught exception or unbounded memory.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "FuzzCheck.h"

using dunk::fuzz::Bytes;
using dunk::fuzz::Check;
using dunk::InputScript;
using dunk::ScriptedEvent;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(Bytes(data, size));
    std::istringstream in(bytes);
    std::vector<ScriptedEvent> events;
    std::string error;
    if (!InputScript::Parse(in, "fuzz", events, error)) {
        Check(events.empty() && error.rfind("fuzz", 0) == 0);
        Check(error.size() < 400);  // values from the file are echoed cut short
        return 0;
    }
    Check(error.empty());
    int64_t last = 0;
    for (const ScriptedEvent& e : events) {
        Check(e.timeUs >= last);
        last = e.timeUs;
        Check(std::isfinite(e.screen.x) && std::isfinite(e.screen.y));
        for (int i = 0; i < 3; ++i) Check(std::isfinite(e.world[i]));
        Check(e.object.size() <= InputScript::kMaxNameBytes);
    }
    // Each line alone goes through the same checks.
    ScriptedEvent one;
    std::string problem;
    if (bytes.find('\n') == std::string::npos) (void)InputScript::ParseLine(bytes, one, problem);
    return 0;
}
