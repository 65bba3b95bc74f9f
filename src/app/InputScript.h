#pragma once
// Scripted input for `--input FILE`: one JSON object per line, each with "t" (unscaled seconds since the
// start) and one action:
//   {"t": 1.5, "pointer": "down"|"move"|"up", "x": 120, "y": 300}   screen pixels, origin bottom left
//   {"t": 1.5, "pointer": "down", "at": "ball"}                      on the ball waiting in the shot zone
//   {"t": 1.6, "pointer": "move"|"up", "world": [0.0, 1.0, 0.6]}     where the main camera shows that point
//   {"t": 1.5, "pointer": "other", "x": 120, "y": 300}  another finger down while the pointer is held
//                                                       ("at": "ball" too); the game may follow it
//   {"t": 9.0, "click": "NextLvlBtn"}                                press and release on an overlay button
//   {"t": 9.5, "key": "back"}
//   {"t": 9.516, "dt": 0.016}                                        a frame of 0.016 s that ends at "t"
// Frame lines come from a recording of a game played on real frame times: a replay runs exactly those
// frames (a script without them runs on the fixed frame time). Times must not go backwards. Blank lines are skipped. Positions must be finite 32-bit floats. A line may
// be at most kMaxLineBytes long and nest at most kMaxDepth brackets deep. The whole file is checked when it
// is loaded: reading stops at the first bad line, which is reported as "<file>:<line>: <what is wrong>"
// (values from the file echoed cut short), and nothing is kept.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace dunk {

struct ScriptedEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, OtherDown, Click, Back, Frame };
    enum class Where { Screen, Ball, World };  // where a pointer event lands

    Kind kind = Kind::PointerMove;
    Where where = Where::Screen;
    int64_t timeUs = 0;      // unscaled microseconds since the start
    Vec2 screen{0.0f};       // Where::Screen
    Vec3 world{0.0f};        // Where::World
    std::string object;      // Kind::Click: name of the overlay button
    int64_t dtUs = 0;        // Kind::Frame: the frame's length in microseconds
    int line = 0;            // 1-based line of the file, for messages
};

class InputScript {
public:
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr int kMaxDepth = 4;
    static constexpr size_t kMaxNameBytes = 256;  // of a button in "click"
    static constexpr size_t kMaxEchoBytes = 40;   // of a value from the file shown in a message

    // Reads every line of `in`; on failure returns false with `error` naming `sourceName` and the line.
    static bool Parse(std::istream& in, const std::string& sourceName, std::vector<ScriptedEvent>& events,
                      std::string& error);
    static bool Load(const std::filesystem::path& file, std::vector<ScriptedEvent>& events, std::string& error);

    // One line (without its number); false with the problem in `problem`.
    static bool ParseLine(const std::string& text, ScriptedEvent& event, std::string& problem);

    // A value from a script as a message shows it: quoted, control characters escaped, cut after
    // kMaxEchoBytes with its full length noted.
    static std::string Echo(std::string_view value);
};

}  // namespace dunk
