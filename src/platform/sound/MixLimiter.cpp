#include "platform/sound/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace dunk {

MixLimiter::MixLimiter(int sampleRate, const MixLimiterOptions& options) : options_(options) {
    options_.ceiling = std::clamp(options_.ceiling, 0.01f, 1.0f);
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    const size_t lookahead = std::max<size_t>(1, static_cast<size_t>(std::lround(options_.lookaheadSeconds * rate)));
    release_ = 1.0f - std::exp(-1.0f / (std::max(options_.releaseSeconds, 0.001f) * rate));
    delay_.assign(lookahead, 0.0f);
    queueGain_.assign(lookahead + 1, 1.0f);
    queueAt_.assign(lookahead + 1, 0);
    recent_.assign(lookahead, 1.0f);
    recentSum_ = static_cast<double>(lookahead);
}

// With L the look-ahead: the gain that reaches sample n - L is the mean of the last L released gains, each
// at most the smallest gain allowed within the L + 1 samples before it, a window that holds sample n - L;
// so every term, and the mean, is at most what that sample allows.
void MixLimiter::Process(float* samples, size_t count) {
    const size_t lookahead = delay_.size();
    const size_t capacity = queueGain_.size();
    const float ceiling = options_.ceiling;
    for (size_t i = 0; i < count; ++i) {
        const float x = samples[i];
        const float level = std::abs(x);
        const float allowed = level > ceiling ? ceiling / level : 1.0f;
        const size_t n = written_++;

        // Smallest allowed gain over the samples n - L .. n.
        while (queueSize_ > 0 && queueGain_[(queueFront_ + queueSize_ - 1) % capacity] >= allowed) --queueSize_;
        queueGain_[(queueFront_ + queueSize_) % capacity] = allowed;
        queueAt_[(queueFront_ + queueSize_) % capacity] = n;
        ++queueSize_;
        while (queueAt_[queueFront_] + lookahead < n) {
            queueFront_ = (queueFront_ + 1) % capacity;
            --queueSize_;
        }
        const float windowMin = queueGain_[queueFront_];

        shortfall_ = std::max(1.0f - windowMin, shortfall_ * (1.0f - release_));
        const float released = 1.0f - shortfall_;
        const size_t slot = n % lookahead;
        recentSum_ += static_cast<double>(released) - static_cast<double>(recent_[slot]);
        recent_[slot] = released;
        gain_ = std::min(static_cast<float>(recentSum_ / static_cast<double>(lookahead)), 1.0f);

        const float delayed = delay_[slot];
        delay_[slot] = x;
        samples[i] = std::clamp(delayed * gain_, -ceiling, ceiling);  // the clamp only catches rounding
    }
}

}  // namespace dunk
