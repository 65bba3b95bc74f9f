#include "platform/window/FramePacer.h"

#include <algorithm>

namespace dunk {

FramePacer::FramePacer(double refreshHz)
    : period_(1.0 / (refreshHz >= 20.0 && refreshHz <= 1000.0 ? refreshHz : kDefaultRefreshHz)) {}

void FramePacer::Pace(double swapSeconds) {
    if (swapSeconds > 0.0) {
        // A swap that held the thread for a good part of a period waited for the display.
        const bool waited = swapSeconds > 0.25 * period_.count();
        waitingSwaps_ = std::clamp(waitingSwaps_ + (waited ? 1 : -1), 0, kSwapMemory);
    }
    const MonotonicClock::TimePoint now = MonotonicClock::Now();
    const auto period = std::chrono::duration_cast<MonotonicClock::TimePoint::duration>(period_);
    if (!started_ || (swapSeconds > 0.0 && SwapWaits())) {
        started_ = true;
        next_ = now + period;
        return;
    }
    if (next_ + period < now) next_ = now;  // more than a frame late: no burst of short frames after it
    if (next_ > now) MonotonicClock::SleepUntil(next_);
    next_ += period;
}

}  // namespace dunk
