#include "platform/window/FramePacer.h"

#include <algorithm>

namespace dunk {

FramePacer::FramePacer(double refreshHz)
    : period_(1.0 / (refreshHz >= 20.0 && refreshHz <= 1000.0 ? refreshHz : kDefaultRefreshHz)) {}

void FramePacer::Pace(double swapSeconds) {
    const MonotonicClock::TimePoint now = MonotonicClock::Now();
    if (swapSeconds > 0.0 && started_) {
        // A swap that held the thread for a good part of a period and ended the frame about a period after
        // it began (no sleep of ours in between) waited for the display. A frame far over its period says
        // nothing either way (a display's swap would have waited for the next refresh but one).
        const double frame = std::chrono::duration<double>(now - lastReturn_).count() / period_.count();
        if (frame <= 1.25) {
            const bool waited = swapSeconds > 0.25 * period_.count() && frame > 0.9;
            if (stoodAside_ && frame < 0.9) {
                // Nothing of ours held this frame, and it still ended early: this swap does not wait.
                waitingSwaps_ = 0;
                swapsToTrust_ = std::min(2 * swapsToTrust_, kMaxSwapsToTrust);
            } else {
                waitingSwaps_ = std::clamp(waitingSwaps_ + (waited ? 1 : -1), 0, 2 * swapsToTrust_);
            }
        }
    }
    const auto period = std::chrono::duration_cast<MonotonicClock::TimePoint::duration>(period_);
    slept_ = 0.0;
    stoodAside_ = started_ && swapSeconds > 0.0 && SwapWaits();
    if (!started_ || stoodAside_) {
        started_ = true;
        next_ = now + period;
        lastReturn_ = now;
        return;
    }
    if (next_ + period < now) next_ = now;  // more than a frame late: no burst of short frames after it
    if (next_ > now) MonotonicClock::SleepUntil(next_);
    next_ += period;
    lastReturn_ = MonotonicClock::Now();
    // As measured: a page cannot sleep (the browser paces its frames), so there this stays 0.
    slept_ = std::chrono::duration<double>(lastReturn_ - now).count();
}

}  // namespace dunk
