#pragma once
// The last stage of the sound mix: a look-ahead peak limiter over mono samples (full scale is 1.0). The
// mix is delayed by a few milliseconds; where a peak ahead would pass `ceiling`, the gain slides down over
// that look-ahead before the peak arrives (so the waveform is scaled, never flattened) and climbs back over
// `releaseSeconds` after it. No sample it writes exceeds the ceiling. Its buffers are sized at construction,
// so Process allocates nothing (it runs in the audio callback).
#include <cstddef>
#include <vector>

namespace dunk {

struct MixLimiterOptions {
    float ceiling = 0.89f;  // about -1 dB below full scale
    float lookaheadSeconds = 0.005f;
    float releaseSeconds = 0.25f;
};

class MixLimiter {
public:
    explicit MixLimiter(int sampleRate = 44100, const MixLimiterOptions& options = {});

    // Limits `count` samples in place; what comes out is what went in LatencyFrames() samples earlier.
    void Process(float* samples, size_t count);
    float Gain() const { return gain_; }  // the gain applied to the last sample written
    size_t LatencyFrames() const { return delay_.size(); }
    float Ceiling() const { return options_.ceiling; }

private:
    MixLimiterOptions options_;
    float release_;  // per sample, towards unity gain
    // The samples on their way through the look-ahead.
    std::vector<float> delay_;
    // The gains that the look-ahead window's samples allow, as a rising queue of (gain, sample number)
    // in a ring: its front is the smallest gain of the window.
    std::vector<float> queueGain_;
    std::vector<size_t> queueAt_;
    size_t queueFront_ = 0, queueSize_ = 0;
    // The released gains of the last window, averaged into a smooth slope.
    std::vector<float> recent_;
    double recentSum_ = 0.0;
    // How far the released gain is below unity. Kept as the distance, which shrinks by a share each sample:
    // the gain itself, grown by a share of it, stops short of unity once the step is below a float's
    // rounding there (at 0.99967 for a quarter-second release), and a quiet mix would stay turned down.
    float shortfall_ = 0.0f;
    float gain_ = 1.0f;
    size_t written_ = 0;  // samples processed so far
};

}  // namespace dunk
