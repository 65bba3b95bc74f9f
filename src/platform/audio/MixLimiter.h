#pragma once
// The last stage of the sound mix: a peak limiter over interleaved 16-bit samples. The mixer's channels
// play at a fraction of full scale (headroom, so that a pile of loud clips does not overflow the sum);
// the limiter brings the mix back up by `makeupGain` and, where a peak would pass `ceiling` (a share of
// full scale), turns the gain down at once and lets it recover over `releaseSeconds`. No sample it
// writes exceeds the ceiling, so the output never reaches full scale.
#include <cstddef>
#include <cstdint>

namespace dunk {

struct MixLimiterOptions {
    float makeupGain = 1.8f;
    float ceiling = 0.89f;  // about -1 dB below full scale
    float releaseSeconds = 0.25f;
};

class MixLimiter {
public:
    explicit MixLimiter(int sampleRate = 44100, int channels = 2, const MixLimiterOptions& options = {});

    // Processes `count` samples (all channels interleaved) in place.
    void Process(int16_t* samples, size_t count);
    float Gain() const { return gain_; }  // the gain applied to the last sample

private:
    MixLimiterOptions options_;
    int channels_;
    float release_;   // per frame, towards the makeup gain
    float gain_;
};

}  // namespace dunk
