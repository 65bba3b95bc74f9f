/*
 * Scales each frame by one gain shared by its channels, which keeps their balance; the gain
 * carries over between calls, so consecutive buffers join smoothly.
 */
#include "platform/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dunk {

MixLimiter::MixLimiter(int sampleRate, int channels, const MixLimiterOptions& options)
    : options_(options), channels_(std::max(channels, 1)), gain_(options.makeupGain) {
    const float frames = std::max(options.releaseSeconds, 0.001f) * static_cast<float>(std::max(sampleRate, 1));
    // With the defaults, 0.25 s at 44100 Hz is 11025 frames, after which about 63% of the way back
    // to the makeup gain is covered.
    release_ = 1.0f - std::exp(-1.0f / frames);
}

void MixLimiter::Process(int16_t* samples, size_t count) {
    const float ceiling = options_.ceiling * 32767.0f;
    const size_t frameSize = static_cast<size_t>(channels_);
    for (size_t frame = 0; frame + frameSize <= count; frame += frameSize) {
        int peak = 0;
        for (size_t c = 0; c < frameSize; ++c) peak = std::max(peak, std::abs(static_cast<int>(samples[frame + c])));
        // Down at once where this frame would pass the ceiling, back up slowly after.
        const float allowed = peak > 0 ? ceiling / static_cast<float>(peak) : options_.makeupGain;
        gain_ += (options_.makeupGain - gain_) * release_;
        // Capped after the recovery step, so the raised gain cannot push this frame over: a peak
        // of 32767 allows at most 0.89.
        gain_ = std::min(gain_, allowed);
        for (size_t c = 0; c < frameSize; ++c) {
            const float v = std::clamp(static_cast<float>(samples[frame + c]) * gain_, -ceiling, ceiling);
            samples[frame + c] = static_cast<int16_t>(std::lround(v));
        }
    }
}

}  // namespace dunk
