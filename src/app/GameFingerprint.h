#pragma once
// A short fingerprint of where a game stands: the clocks, every ball's place, turn and motion and the
// hoop's place, as the bits of their floats (FNV-1a, 16 hex digits). Two runs of the same record that
// agree on it computed the same game to the last bit, not only the same score; the game sends it with a
// finished game and the leaderboard's replay compares its own.
#include <string>

namespace dunk {

class Engine;

class GameFingerprint {
public:
    static std::string Of(Engine& engine);
};

}  // namespace dunk
