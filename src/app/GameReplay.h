#pragma once
// Replays a recorded game (GameRecord) headless with the game's own code, from the clocks and seed it
// began with, frame by frame as it was played, and tells whether it ends exactly as claimed: the same
// score, level and number of shots on the frame the game was over or won. This is what the leaderboard
// server believes, and nothing else.
//
// The cost is bounded before anything runs: the input is capped in bytes by GameRecord, in frames and in
// unscaled length here, and the replay gives up after `maxWallSeconds` of its own running time. The record
// is data only: its input is read by InputScript and fed through the engine's input, as a player's would.
// One replay at a time per process (the engine's kept objects publish themselves in statics).
#include <cstdint>
#include <string>

#include "app/GameRecord.h"

namespace dunk {

struct ReplayVerdict {
    bool accepted = false;
    std::string reason;     // why not, in a sentence; empty when accepted
    bool ended = false;     // the replay reached the end of a game
    GameClaim replayed;     // what the replay came to (when it ended)
    int64_t frames = 0;     // frames run
    std::string state;      // the replay's GameFingerprint where it ended (empty when it did not end)
};

class GameReplay {
public:
    struct Limits {
        double maxWallSeconds = 10.0;
    };
    static ReplayVerdict Run(const GameRecord& record, const Limits& limits);
    static ReplayVerdict Run(const GameRecord& record) { return Run(record, Limits{}); }
};

}  // namespace dunk
