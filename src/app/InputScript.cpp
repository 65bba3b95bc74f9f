/*
 * Turns text with one JSON object per line into ScriptedEvents in time order, or into one message
 * naming the source and line. Load opens a file and hands the stream to Parse, which cuts it into
 * lines, gives the non-blank ones to ParseLine and then checks what only neighbouring lines can
 * show: times that do not run backwards and frames that join up. ParseLine tests length and
 * nesting before the JSON parser sees the text, then the time, then the action, and leaves pointer
 * events to ParsePointer. No state outlives a call, and the caller's list is replaced only after
 * the last line has passed.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"

namespace dunk {

namespace {
using nlohmann::json;

// Beyond this a time in microseconds would no longer be exact in a double, and nobody scripts 115 days.
constexpr double kMaxSeconds = 1.0e7;
// A frame longer than an hour is no frame of a game (the level clock counts at most 0.25 s of it anyway).
constexpr double kMaxFrameSeconds = 3600.0;

// The type test must come first: get<double>() throws on a value that is not a number.
bool IsFiniteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Positions are 32-bit floats: a double beyond their range would turn into an infinity on the way in.
bool IsFloat(const json& v) { return IsFiniteNumber(v) && std::fabs(v.get<double>()) <= static_cast<double>(FLT_MAX); }

// Refuses a key that the chosen action does not use, so a misspelt field is reported instead of
// ignored: {"t":1,"key":"back","x":3} fails on "x". The key comes from the file, hence Echo().
bool OnlyFields(const json& o, std::initializer_list<const char*> allowed, std::string& problem) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* name : allowed) known = known || it.key() == name;
        if (!known) {
            problem = "unknown field " + InputScript::Echo(it.key());
            return false;
        }
    }
    return true;
}

// Needs "pointer" to be present: `o` is const, and operator[] on a const object must not be given
// a missing key. That is also why contains() comes before each later lookup. ParseLine has already
// set the time; this fills in kind, where and the position.
bool ParsePointer(const json& o, ScriptedEvent& e, std::string& problem) {
    if (!OnlyFields(o, {"t", "pointer", "x", "y", "at", "world"}, problem)) return false;
    const json& p = o["pointer"];
    // A value that is not a string becomes "", which matches no phase and so gets the same message
    // as an unknown word.
    const std::string phase = p.is_string() ? p.get<std::string>() : "";
    if (phase == "down") {
        e.kind = ScriptedEvent::Kind::PointerDown;
    } else if (phase == "move") {
        e.kind = ScriptedEvent::Kind::PointerMove;
    } else if (phase == "up") {
        e.kind = ScriptedEvent::Kind::PointerUp;
    } else if (phase == "other") {
        e.kind = ScriptedEvent::Kind::OtherDown;
    } else {
        problem = "\"pointer\" must be \"down\", \"move\", \"up\" or \"other\"";
        return false;
    }
    // Either coordinate alone counts as the screen form, so a lone "x" gets the message about both
    // numbers below. "x" together with "at" makes two forms and is refused here.
    const bool hasXy = o.contains("x") || o.contains("y");
    const int forms = (hasXy ? 1 : 0) + (o.contains("at") ? 1 : 0) + (o.contains("world") ? 1 : 0);
    if (forms != 1) {
        problem = "a pointer event needs exactly one of \"x\"/\"y\", \"at\" or \"world\"";
        return false;
    }
    if (hasXy) {
        if (!o.contains("x") || !o.contains("y") || !IsFloat(o["x"]) || !IsFloat(o["y"])) {
            problem = "\"x\" and \"y\" must both be numbers (screen pixels) within a 32-bit float";
            return false;
        }
        e.where = ScriptedEvent::Where::Screen;
        e.screen = Vec2(o["x"].get<float>(), o["y"].get<float>());
        return true;
    }
    if (o.contains("at")) {
        // The ball is only a place to press on; a move or release must say where it goes.
        if (e.kind != ScriptedEvent::Kind::PointerDown && e.kind != ScriptedEvent::Kind::OtherDown) {
            problem = "\"at\" goes with \"pointer\": \"down\" or \"other\" only";
            return false;
        }
        if (o["at"] != "ball") {
            problem = "\"at\" must be \"ball\"";
            return false;
        }
        e.where = ScriptedEvent::Where::Ball;
        return true;
    }
    // Only the "world" form is left here, and it is for moves and releases, the reverse of "at".
    if (e.kind == ScriptedEvent::Kind::PointerDown || e.kind == ScriptedEvent::Kind::OtherDown) {
        problem = "\"world\" goes with \"pointer\": \"move\" or \"up\" only";
        return false;
    }
    const json& w = o["world"];
    // The size is tested before the elements are read, so w[0] to w[2] exist.
    if (!w.is_array() || w.size() != 3 || !IsFloat(w[0]) || !IsFloat(w[1]) || !IsFloat(w[2])) {
        problem = "\"world\" must be an array of three numbers [x, y, z], each within a 32-bit float";
        return false;
    }
    e.where = ScriptedEvent::Where::World;
    e.world = Vec3(w[0].get<float>(), w[1].get<float>(), w[2].get<float>());
    return true;
}
}  // namespace

std::string InputScript::Echo(std::string_view value) {
    std::string_view shown = value;
    if (shown.size() > kMaxEchoBytes) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so the cut steps back to the first byte
        // of a character. With a two-byte character at bytes 39 and 40, the cut moves from 40 to
        // 39 and the whole character is left out. The dump below replaces invalid UTF-8 instead of
        // throwing on it.
        size_t cut = kMaxEchoBytes;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        shown = value.substr(0, cut);
    }
    // dump() quotes and escapes control characters, so a value cannot drive the terminal it is shown on.
    std::string quoted = json(std::string(shown)).dump(-1, ' ', false, json::error_handler_t::replace);
    if (shown.size() < value.size()) quoted += "... (" + std::to_string(value.size()) + " bytes)";
    return quoted;
}

// On failure `e` may be untouched or half filled, so use it only after true. The cheap checks on
// the raw text come first, so an oversized or deeply nested line is never built into a JSON tree.
bool InputScript::ParseLine(const std::string& text, ScriptedEvent& e, std::string& problem) {
    if (text.size() > kMaxLineBytes) {
        problem = "line is longer than " + std::to_string(kMaxLineBytes) + " bytes";
        return false;
    }
    if (JsonNesting::Depth(text) > kMaxDepth) {  // a valid line needs 2 (an object holding "world")
        problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    json o;
    try {
        o = json::parse(text);
    } catch (const json::parse_error& err) {
        problem = "not valid JSON (at byte " + std::to_string(err.byte) + ")";
        return false;
    } catch (const json::exception&) {
        // The parser's only other complaint: a number beyond the range of a double (1e600).
        problem = "holds a number too large to read";
        return false;
    }
    if (!o.is_object()) {
        problem = "expected a JSON object";
        return false;
    }
    if (!o.contains("t")) {
        problem = "missing \"t\" (seconds since the start)";
        return false;
    }
    if (!IsFiniteNumber(o["t"]) || o["t"].get<double>() < 0.0 || o["t"].get<double>() > kMaxSeconds) {
        problem = "\"t\" must be a number of seconds from 0 to 10000000";
        return false;
    }
    e = ScriptedEvent{};
    // Rounded, not truncated: a decimal such as 9.516 has no exact double, and the product may
    // fall just below 9516000. Six written decimals thus come back as the same microsecond count.
    e.timeUs = std::llround(o["t"].get<double>() * 1e6);

    // One line is one action: a line with both "dt" and "key" counts 2 and is refused, as is a
    // line with only "t", which counts 0.
    const int actions = (o.contains("pointer") ? 1 : 0) + (o.contains("click") ? 1 : 0) + (o.contains("key") ? 1 : 0) +
                        (o.contains("dt") ? 1 : 0);
    if (actions != 1) {
        problem = "expected exactly one of \"pointer\", \"click\", \"key\" or \"dt\"";
        return false;
    }
    if (o.contains("dt")) {
        if (!OnlyFields(o, {"t", "dt"}, problem)) return false;
        const json& dt = o["dt"];
        if (!IsFiniteNumber(dt) || dt.get<double>() < 0.0 || dt.get<double>() > kMaxFrameSeconds) {
            problem = "\"dt\" must be a frame time in seconds from 0 to 3600";
            return false;
        }
        e.kind = ScriptedEvent::Kind::Frame;
        e.dtUs = std::llround(dt.get<double>() * 1e6);
        // Such a frame would begin before the start: "t" 0.010 with "dt" 0.016 would begin at
        // -6000 microseconds.
        if (e.dtUs > e.timeUs) {
            problem = "\"dt\" is longer than the time since the start";
            return false;
        }
        return true;
    }
    if (o.contains("pointer")) return ParsePointer(o, e, problem);
    if (o.contains("click")) {
        if (!OnlyFields(o, {"t", "click"}, problem)) return false;
        if (!o["click"].is_string() || o["click"].get<std::string>().empty()) {
            problem = "\"click\" must name an overlay button";
            return false;
        }
        // A name of 256 bytes passes and one of 257 does not. Whether a button of that name exists
        // is not checked here.
        if (o["click"].get<std::string>().size() > kMaxNameBytes) {
            problem = "\"click\" names no overlay button: " + Echo(o["click"].get<std::string>());
            return false;
        }
        e.kind = ScriptedEvent::Kind::Click;
        e.object = o["click"].get<std::string>();
        return true;
    }
    if (!OnlyFields(o, {"t", "key"}, problem)) return false;
    // Comparing the JSON value itself is also false for a number or an object, with no type test
    // needed.
    if (o["key"] != "back") {
        problem = "\"key\" must be \"back\"";
        return false;
    }
    e.kind = ScriptedEvent::Kind::Back;
    return true;
}

// An empty stream succeeds with an empty list. On failure `events` keeps what it held.
bool InputScript::Parse(std::istream& in, const std::string& sourceName, std::vector<ScriptedEvent>& events,
                        std::string& error) {
    std::vector<ScriptedEvent> parsed;
    // Lines are read into a fixed buffer, so a file with no line ends (/dev/zero) costs no more than one
    // line's worth of memory before it is refused.
    std::vector<char> buffer(kMaxLineBytes + 1);
    int line = 0;
    // SIZE_MAX means no frame line yet. An index is kept because push_back may move the elements.
    size_t lastFrame = SIZE_MAX;  // index in `parsed` of the last frame line
    for (;;) {
        in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<size_t>(in.gcount());
        if (in.bad()) {
            error = sourceName + ": read error after line " + std::to_string(line);
            return false;
        }
        // Nothing was left after the last '\n', so this is the end and not one more line.
        if (got == 0 && in.eof()) break;
        ++line;
        if (in.fail() && !in.eof()) {  // the buffer filled before the line ended
            error = sourceName + ":" + std::to_string(line) + ": line is longer than " + std::to_string(kMaxLineBytes) +
                    " bytes";
            return false;
        }
        // gcount() includes the '\n' that getline removed: "ab\n" gives 3 for a text of 2. A last
        // line without '\n' has nothing to take off.
        std::string text(buffer.data(), in.eof() ? got : got - 1);  // without the '\n' getline took
        in.clear(in.rdstate() & ~std::ios::failbit);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Blank lines were counted above, so the numbers in messages match those in an editor.
        if (text.find_first_not_of(" \t") == std::string::npos) {
            if (in.eof()) break;
            continue;
        }
        ScriptedEvent e;
        std::string problem;
        if (!ParseLine(text, e, problem)) {
            error = sourceName + ":" + std::to_string(line) + ": " + problem;
            return false;
        }
        // Equal times are allowed: an input event and the frame it belongs to share one "t".
        if (!parsed.empty() && e.timeUs < parsed.back().timeUs) {
            error = sourceName + ":" + std::to_string(line) + ": \"t\" goes back in time (line " +
                    std::to_string(parsed.back().line) + " has a later one)";
            return false;
        }
        // After a frame with "t" 9.516, a frame of 0.017 must have "t" 9.533 (9516000 + 17000).
        // The first frame line has no earlier one to join and may start anywhere.
        if (e.kind == ScriptedEvent::Kind::Frame) {
            // Frames follow each other without a gap: each ends where the previous one ended plus its length.
            if (lastFrame != SIZE_MAX && e.timeUs != parsed[lastFrame].timeUs + e.dtUs) {
                error = sourceName + ":" + std::to_string(line) + ": the frame does not start where the frame of line " +
                        std::to_string(parsed[lastFrame].line) + " ended";
                return false;
            }
        }
        e.line = line;
        parsed.push_back(std::move(e));
        if (parsed.back().kind == ScriptedEvent::Kind::Frame) lastFrame = parsed.size() - 1;
        if (in.eof()) break;
    }
    events = std::move(parsed);
    return true;
}

// Opened in binary mode, so the bytes arrive unchanged; Parse removes the '\r' of CRLF line ends
// itself.
bool InputScript::Load(const std::filesystem::path& file, std::vector<ScriptedEvent>& events, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened for reading";
        return false;
    }
    return Parse(in, file.string(), events, error);
}

}  // namespace dunk
