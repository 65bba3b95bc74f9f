#pragma once
// One finished game as the leaderboard sees it: where it began (the seed its game scene was built with and
// the clocks at that moment), what the player did (the recorded input lines, one "dt" line per frame), and
// what the player claims it came to. The game writes it at each game over or final win; the leaderboard
// server reads it back, checks it and replays it (GameReplay) before it believes the claim.
//
// FromJson() is the one reader of outside bytes here: it caps every size before looking further, and says
// in `problem` which field is wrong. Nothing in a record is ever run; the input is read by InputScript.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Time.h"

namespace dunk {

struct GameClaim {
    int32_t score = 0;
    int32_t level = 0;   // the level the game ended on
    int32_t shots = 0;   // balls thrown in the whole game
    friend bool operator==(const GameClaim&, const GameClaim&) = default;
};

struct GameRecord {
    static constexpr size_t kMaxBodyBytes = 4 * 1024 * 1024;  // a whole submission, input included
    static constexpr size_t kMaxInputBytes = kMaxBodyBytes - 64 * 1024;
    static constexpr size_t kMaxNameBytes = 48;     // a display name: at most kMaxNameChars characters...
    static constexpr size_t kMaxNameChars = 16;     // ...of UTF-8
    static constexpr size_t kMaxIdBytes = 64;       // player id, game id, build id
    static constexpr int64_t kMaxStartUs = 30LL * 24 * 3600 * 1000000;  // a game begins within 30 days of play
    // A game longer than this (unscaled time, pauses included) is not replayed: it bounds a replay's cost.
    static constexpr int64_t kMaxGameUs = 40LL * 60 * 1000000;
    static constexpr int64_t kMaxFrames = 200000;

    std::string game;       // the client's id of this game: the same game sent again is the same game
    std::string playerId;   // anonymous, generated once per data folder
    std::string name;       // display name
    std::string mode;       // scene name: scene_names::kGame or kSpree
    uint64_t seed = 0;      // the random numbers' seed the game scene was built with
    std::string build;      // the game build that played it (a replay needs the same rules)
    Time::Clocks start;     // the clocks when the game scene was built
    bool tutorial = false;  // whether the first-shot tutorial could still show
    int screenWidth = 540, screenHeight = 960;
    GameClaim claim;
    std::string input;      // InputScript lines, frames included
    std::string state;      // the player's GameFingerprint at the end (16 hex digits); empty when not sent

    nlohmann::json ToJson() const;
    // False with `problem` saying which field is missing or out of bounds.
    static bool FromJson(const nlohmann::json& in, GameRecord& out, std::string& problem);
    // A name as it may be stored and shown: control characters and bad UTF-8 dropped, whitespace folded,
    // cut to kMaxNameChars characters; empty when nothing is left.
    static std::string CleanName(const std::string& raw);
    // The build id this program was made as.
    static const char* ThisBuild();
};

}  // namespace dunk
