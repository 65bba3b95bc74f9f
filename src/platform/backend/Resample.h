#pragma once
// Changing the sample rate of mono 16-bit sound (SDL's resampler), keeping the whole sound: the result
// holds exactly round(n × toRate / fromRate) samples, the tail included.
#include <cstdint>
#include <vector>

namespace dunk {

// False (and `out` empty) when SDL cannot convert between these rates.
bool ResampleMono16(const std::vector<int16_t>& in, int fromRate, int toRate, std::vector<int16_t>& out);

}  // namespace dunk
