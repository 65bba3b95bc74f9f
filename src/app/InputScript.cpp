#include "app/InputScript.h"

#include <cmath>
#include <fstream>
#include <initializer_list>

#include <nlohmann/json.hpp>

namespace dunk {

namespace {
using nlohmann::json;

// Beyond this a time in microseconds would no longer be exact in a double, and nobody scripts 115 days.
constexpr double kMaxSeconds = 1.0e7;

bool IsFiniteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

bool OnlyFields(const json& o, std::initializer_list<const char*> allowed, std::string& problem) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* name : allowed) known = known || it.key() == name;
        if (!known) {
            problem = "unknown field \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

bool ParsePointer(const json& o, ScriptedEvent& e, std::string& problem) {
    if (!OnlyFields(o, {"t", "pointer", "x", "y", "at", "world"}, problem)) return false;
    const json& p = o["pointer"];
    const std::string phase = p.is_string() ? p.get<std::string>() : "";
    if (phase == "down") {
        e.kind = ScriptedEvent::Kind::PointerDown;
    } else if (phase == "move") {
        e.kind = ScriptedEvent::Kind::PointerMove;
    } else if (phase == "up") {
        e.kind = ScriptedEvent::Kind::PointerUp;
    } else {
        problem = "\"pointer\" must be \"down\", \"move\" or \"up\"";
        return false;
    }
    const bool hasXy = o.contains("x") || o.contains("y");
    const int forms = (hasXy ? 1 : 0) + (o.contains("at") ? 1 : 0) + (o.contains("world") ? 1 : 0);
    if (forms != 1) {
        problem = "a pointer event needs exactly one of \"x\"/\"y\", \"at\" or \"world\"";
        return false;
    }
    if (hasXy) {
        if (!o.contains("x") || !o.contains("y") || !IsFiniteNumber(o["x"]) || !IsFiniteNumber(o["y"])) {
            problem = "\"x\" and \"y\" must both be numbers (screen pixels)";
            return false;
        }
        e.where = ScriptedEvent::Where::Screen;
        e.screen = Vec2(o["x"].get<float>(), o["y"].get<float>());
        return true;
    }
    if (o.contains("at")) {
        if (e.kind != ScriptedEvent::Kind::PointerDown) {
            problem = "\"at\" goes with \"pointer\": \"down\" only";
            return false;
        }
        if (o["at"] != "ball") {
            problem = "\"at\" must be \"ball\"";
            return false;
        }
        e.where = ScriptedEvent::Where::Ball;
        return true;
    }
    if (e.kind == ScriptedEvent::Kind::PointerDown) {
        problem = "\"world\" goes with \"pointer\": \"move\" or \"up\" only";
        return false;
    }
    const json& w = o["world"];
    if (!w.is_array() || w.size() != 3 || !IsFiniteNumber(w[0]) || !IsFiniteNumber(w[1]) || !IsFiniteNumber(w[2])) {
        problem = "\"world\" must be an array of three numbers [x, y, z]";
        return false;
    }
    e.where = ScriptedEvent::Where::World;
    e.world = Vec3(w[0].get<float>(), w[1].get<float>(), w[2].get<float>());
    return true;
}
}  // namespace

bool InputScript::ParseLine(const std::string& text, ScriptedEvent& e, std::string& problem) {
    json o;
    try {
        o = json::parse(text);
    } catch (const json::parse_error& err) {
        problem = "not valid JSON (at byte " + std::to_string(err.byte) + ")";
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
    e.timeUs = std::llround(o["t"].get<double>() * 1e6);

    const int actions = (o.contains("pointer") ? 1 : 0) + (o.contains("click") ? 1 : 0) + (o.contains("key") ? 1 : 0);
    if (actions != 1) {
        problem = "expected exactly one of \"pointer\", \"click\" or \"key\"";
        return false;
    }
    if (o.contains("pointer")) return ParsePointer(o, e, problem);
    if (o.contains("click")) {
        if (!OnlyFields(o, {"t", "click"}, problem)) return false;
        if (!o["click"].is_string() || o["click"].get<std::string>().empty()) {
            problem = "\"click\" must name an overlay button";
            return false;
        }
        e.kind = ScriptedEvent::Kind::Click;
        e.object = o["click"].get<std::string>();
        return true;
    }
    if (!OnlyFields(o, {"t", "key"}, problem)) return false;
    if (o["key"] != "back") {
        problem = "\"key\" must be \"back\"";
        return false;
    }
    e.kind = ScriptedEvent::Kind::Back;
    return true;
}

bool InputScript::Parse(std::istream& in, const std::string& sourceName, std::vector<ScriptedEvent>& events,
                        std::string& error) {
    std::vector<ScriptedEvent> parsed;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        ScriptedEvent e;
        std::string problem;
        if (!ParseLine(text, e, problem)) {
            error = sourceName + ":" + std::to_string(line) + ": " + problem;
            return false;
        }
        if (!parsed.empty() && e.timeUs < parsed.back().timeUs) {
            error = sourceName + ":" + std::to_string(line) + ": \"t\" goes back in time (line " +
                    std::to_string(parsed.back().line) + " has a later one)";
            return false;
        }
        e.line = line;
        parsed.push_back(std::move(e));
    }
    if (in.bad()) {
        error = sourceName + ": read error after line " + std::to_string(line);
        return false;
    }
    events = std::move(parsed);
    return true;
}

bool InputScript::Load(const std::filesystem::path& file, std::vector<ScriptedEvent>& events, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened for reading";
        return false;
    }
    return Parse(in, file.string(), events, error);
}

}  // namespace dunk
