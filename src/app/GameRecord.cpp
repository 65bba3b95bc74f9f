/*
 * Turns the record of a game into JSON and reads it back, checking everything that comes in.
 * FromJson goes field by field through a local record, stops at the first problem with a message
 * for the sender, and hands the record over only when every check has passed. The helpers above it
 * decide what counts as an id, a whole number in range and a well-formed character; CleanName uses
 * the last of these to make a player's name fit to show. ToJson writes the same keys that FromJson
 * demands, so the two must change together.
 */
#include "app/GameRecord.h"

#include <nlohmann/json.hpp>

#include "game/GameMode.h"

// The build makes BuildId.h: the build's name and a hash of the game's sources (cmake/BuildId.cmake).
#if __has_include("BuildId.h")
#include "BuildId.h"
#else
// Used when no generated header is found. The text has to pass IdText, or FromJson would refuse
// the records of such a build.
#define DUNK_BUILD_ID "dunkstorm-dev"
#endif

namespace dunk {

namespace {
using nlohmann::json;

// Plain ASCII ranges rather than isalnum, so the locale has no say and bytes of 0x80 and above are
// refused.
bool IdText(const std::string& text) {
    if (text.empty() || text.size() > GameRecord::kMaxIdBytes) return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Accepts integers only: 5.0 is refused although its value is whole. `high` must not be negative,
// since it is cast to unsigned.
bool WholeIn(const json& v, int64_t low, int64_t high) {
    if (v.is_number_unsigned()) {
        const uint64_t x = v.get<uint64_t>();
        // Compared with `high` while still unsigned: a value above the int64_t range fails here,
        // before the cast could turn it negative.
        return x <= static_cast<uint64_t>(high) && static_cast<int64_t>(x) >= low;
    }
    if (!v.is_number_integer()) return false;
    const int64_t x = v.get<int64_t>();
    return x >= low && x <= high;
}

// Length in bytes of the UTF-8 character starting at `s[i]`, or 0 when it is not a well-formed one.
size_t Utf8Length(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xE2 >> 4 is 0xE, so three bytes. A
    // continuation byte such as 0x82 matches no case and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    }
    if (n == 2 && c < 0xC2) return 0;  // overlong
    return n;
}
}  // namespace

const char* GameRecord::ThisBuild() { return DUNK_BUILD_ID; }

// Limits the name by characters, not bytes, and cuts a longer one instead of refusing it. The
// result is empty when nothing showable is left, which FromJson treats as an error.
std::string GameRecord::CleanName(const std::string& raw) {
    std::string out;
    size_t chars = 0;
    bool space = false;
    for (size_t i = 0; i < raw.size() && chars < kMaxNameChars;) {
        const size_t n = Utf8Length(raw, i);
        // Skips a single byte of a malformed sequence, so a good character right after it is still
        // found.
        if (n == 0) {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(raw[i]);
        const bool control = n == 1 && (c < 0x20 || c == 0x7F);
        const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(raw[i + 1]) < 0xA0;  // C1 controls
        if (n == 1 && (c == ' ' || c == '\t')) {
            // A space is only remembered here and written once a visible character follows.
            // Leading and trailing ones vanish and runs shrink to one: "  Al \t B " becomes "Al
            // B".
            space = !out.empty();
        } else if (!control && !c1) {
            if (space) {
                // The pending space and the character after it need two places; with one left, the
                // name ends here.
                if (chars + 2 > kMaxNameChars) break;  // a name never ends in a space
                out += ' ';
                ++chars;
                space = false;
            }
            out.append(raw, i, n);
            ++chars;
        }
        i += n;
    }
    return out;
}

json GameRecord::ToJson() const {
    // The JSON library makes an object of a list of pairs that start with a string and an array of
    // other lists, so "screen" becomes [width, height].
    json out{{"game", game},
                {"player", {{"id", playerId}, {"name", name}}},
                {"mode", mode},
                {"seed", seed},
                {"build", build},
                {"start",
                 {{"unscaledUs", start.unscaledUs},
                  {"gameUs", start.gameUs},
                  {"physicsUs", start.physicsUs},
                  {"frames", start.frames},
                  {"timeScale", start.timeScale}}},
                {"tutorial", tutorial},
                {"screen", {screenWidth, screenHeight}},
                {"claim", {{"score", claim.score}, {"level", claim.level}, {"shots", claim.shots}}},
                {"input", input}};
    // Left out when empty, because FromJson accepts a missing "state" but not an empty one.
    if (!state.empty()) out["state"] = state;
    return out;
}

// On failure `problem` holds the reason and `out` keeps its old value.
bool GameRecord::FromJson(const json& in, GameRecord& out, std::string& problem) {
    const auto fail = [&problem](const char* what) {
        problem = what;
        return false;
    };
    if (!in.is_object()) return fail("the body must be a JSON object");
    // Unknown keys are refused, so a new field must be added to kKnown before it can be sent.
    for (auto it = in.begin(); it != in.end(); ++it) {
        static const char* const kKnown[] = {"game", "player", "mode", "seed", "build", "start",
                                             "tutorial", "screen", "claim", "input", "state"};
        bool known = false;
        for (const char* k : kKnown) known = known || it.key() == k;
        if (!known) return fail("unknown field in the body");
    }
    GameRecord r;
    // Returns a pointer into `in`, without a copy; null covers both a missing key and a value that
    // is not a string.
    const auto text = [&in](const char* key) -> const std::string* {
        auto it = in.find(key);
        return it != in.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* game = text("game");
    if (game == nullptr || !IdText(*game)) return fail("\"game\" must be an id of 1 to 64 letters, digits, '-', '_' or '.'");
    r.game = *game;
    const auto player = in.find("player");
    // Size two together with both keys present means that there are no others. "start" and "claim"
    // are checked the same way.
    if (player == in.end() || !player->is_object() || player->size() != 2 || !player->contains("id") ||
        !player->contains("name")) {
        return fail("\"player\" must be {\"id\": ..., \"name\": ...}");
    }
    if (!(*player)["id"].is_string() || !IdText((*player)["id"].get<std::string>())) {
        return fail("\"player.id\" must be an id of 1 to 64 letters, digits, '-', '_' or '.'");
    }
    r.playerId = (*player)["id"].get<std::string>();
    // A rough limit in bytes, applied before CleanName does the exact count in characters.
    if (!(*player)["name"].is_string() || (*player)["name"].get<std::string>().size() > kMaxNameBytes * 4) {
        return fail("\"player.name\" must be a text of at most 16 characters");
    }
    r.name = CleanName((*player)["name"].get<std::string>());
    if (r.name.empty()) return fail("\"player.name\" holds no character that can be shown");
    const std::string* mode = text("mode");
    if (mode == nullptr || (*mode != scene_names::kGame && *mode != scene_names::kSpree)) {
        problem = std::string("\"mode\" must be \"") + scene_names::kGame + "\" or \"" + scene_names::kSpree + "\"";
        return false;
    }
    r.mode = *mode;
    const auto seed = in.find("seed");
    // The whole uint64_t range is allowed, which WholeIn could not express. A signed value passes
    // if it is not negative.
    if (seed == in.end() || !seed->is_number_integer() || (!seed->is_number_unsigned() && seed->get<int64_t>() < 0)) {
        return fail("\"seed\" must be a whole number, 0 or more");
    }
    r.seed = seed->get<uint64_t>();
    const std::string* build = text("build");
    if (build == nullptr || !IdText(*build)) return fail("\"build\" must be a build id");
    r.build = *build;
    const auto start = in.find("start");
    if (start == in.end() || !start->is_object() || start->size() != 5) return fail("\"start\" must hold the five clocks");
    for (const char* key : {"unscaledUs", "gameUs", "physicsUs", "frames"}) {
        if (!start->contains(key) || !WholeIn((*start)[key], 0, kMaxStartUs)) return fail("\"start\" holds a clock out of range");
    }
    r.start.unscaledUs = (*start)["unscaledUs"].get<int64_t>();
    r.start.gameUs = (*start)["gameUs"].get<int64_t>();
    r.start.physicsUs = (*start)["physicsUs"].get<int64_t>();
    r.start.frames = (*start)["frames"].get<int64_t>();
    // Game time never runs ahead of unscaled time, and physics is at most a few steps behind game time.
    if (r.start.gameUs > r.start.unscaledUs || r.start.physicsUs > r.start.gameUs ||
        r.start.gameUs - r.start.physicsUs >= (Time::kMaxStepsPerFrame + 1) * Time::kPhysicsStepUs) {
        return fail("\"start\" holds clocks that no game reaches");
    }
    // Read as double, so 0, 1, 0.0 and 1.0 all pass; both allowed values are exact in floating
    // point, so comparing with != is sound.
    if (!start->contains("timeScale") || !(*start)["timeScale"].is_number() ||
        ((*start)["timeScale"].get<double>() != 0.0 && (*start)["timeScale"].get<double>() != 1.0)) {
        return fail("\"start.timeScale\" must be 0 or 1");
    }
    r.start.timeScale = (*start)["timeScale"].get<float>();
    const auto tutorial = in.find("tutorial");
    if (tutorial == in.end() || !tutorial->is_boolean()) return fail("\"tutorial\" must be true or false");
    r.tutorial = tutorial->get<bool>();
    const auto screen = in.find("screen");
    // The size is checked before the elements are indexed; the order of these conditions matters.
    if (screen == in.end() || !screen->is_array() || screen->size() != 2 || !WholeIn((*screen)[0], 64, 16384) ||
        !WholeIn((*screen)[1], 64, 16384)) {
        return fail("\"screen\" must be [width, height] in pixels, 64 to 16384");
    }
    r.screenWidth = (*screen)[0].get<int>();
    r.screenHeight = (*screen)[1].get<int>();
    const auto claim = in.find("claim");
    if (claim == in.end() || !claim->is_object() || claim->size() != 3) return fail("\"claim\" must be {score, level, shots}");
    for (const char* key : {"score", "level", "shots"}) {
        // This range also guarantees that the int32_t conversions below lose nothing.
        if (!claim->contains(key) || !WholeIn((*claim)[key], 0, 1000000)) return fail("\"claim\" holds a number out of range");
    }
    r.claim = {(*claim)["score"].get<int32_t>(), (*claim)["level"].get<int32_t>(), (*claim)["shots"].get<int32_t>()};
    const std::string* input = text("input");
    // Only presence and size are checked here; the recorded lines themselves are not parsed.
    if (input == nullptr || input->empty() || input->size() > kMaxInputBytes) return fail("\"input\" must be the recorded lines");
    r.input = *input;
    if (in.contains("state")) {
        const std::string* state = text("state");
        // The form that GameFingerprint::Hex() produces; capitals are refused, so equal hashes are
        // equal texts.
        if (state == nullptr || state->size() != 16 || state->find_first_not_of("0123456789abcdef") != std::string::npos) {
            return fail("\"state\" must be 16 lower-case hex digits");
        }
        r.state = *state;
    }
    out = std::move(r);
    return true;
}

}  // namespace dunk
