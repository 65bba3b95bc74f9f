#pragma once
// Seeded random numbers with the same sequence on every platform and compiler (no std distributions).
// Integer ranges exclude the upper end; float ranges include both ends.
#include <cstdint>

namespace dunk {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    float Value();

private:
    uint64_t Next();
    uint64_t state_[2]{};
};

}  // namespace dunk
