#pragma once
// A running fingerprint of a game, frame by frame: after each frame the clocks, every ball's place, turn
// and motion and the hoop's place go in as the bits of their floats (FNV-1a; Hex() gives 16 hex digits).
// Two runs of one record that end with the same fingerprint computed the same game to the last bit on
// every frame, not only the same score. The game sends it with a finished game; the leaderboard's replay
// makes its own and compares.
#include <cstdint>
#include <string>

namespace dunk {

class Engine;

class GameFingerprint {
public:
    void Reset() { hash_ = kStart; }
    void AddFrame(const Engine& engine);
    std::string Hex() const;

private:
    static constexpr uint64_t kStart = 0xCBF29CE484222325ull;
    uint64_t hash_ = kStart;
};

}  // namespace dunk
