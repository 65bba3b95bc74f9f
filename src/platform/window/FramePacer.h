#pragma once
// Keeps a windowed game at the display's refresh rate where the swap does not wait for the display
// (vsync refused, Xvfb, the offscreen driver): without it a software GPU draws hundreds of frames a
// second and burns every core. Where the swap does wait, the pacer stands aside so it can never cost a
// refresh. Call Pace() once per frame, after the frame was presented (or skipped because nothing moved),
// with how long the swap took. Times are seconds of the backend's monotonic clock.
//
// A slow swap alone does not prove that it waits for the display: Xvfb's software copy can take longer
// than a quarter of a period and still return at any time. A swap counts as the display's pacing only
// when it also brought the frame to about a whole period since the previous slot without any sleep of
// ours, that is when the display held the rhythm.
#include <chrono>

#include "platform/backend/MonotonicClock.h"

namespace dunk {

class FramePacer {
public:
    // The rate used when the display does not tell its own.
    static constexpr double kDefaultRefreshHz = 60.0;

    explicit FramePacer(double refreshHz = kDefaultRefreshHz);

    // Sleeps until one refresh period after the previous frame's slot; `swapSeconds` is how long this
    // frame's swap took (0 when nothing was presented). A frame that ran late starts a new rhythm rather
    // than hurrying to catch up.
    void Pace(double swapSeconds);

    double PeriodSeconds() const { return period_.count(); }
    // How long the last Pace slept, seconds (0 when the swap kept the rhythm or the frame ran late).
    double SleptSeconds() const { return slept_; }
    // True while recent swaps waited for the display (then Pace does not sleep).
    bool SwapWaits() const { return waitingSwaps_ >= kSwapsToTrust; }

private:
    static constexpr int kSwapsToTrust = 4;  // of the last 8 presented frames
    static constexpr int kSwapMemory = 8;

    std::chrono::duration<double> period_;
    MonotonicClock::TimePoint next_{};
    MonotonicClock::TimePoint lastReturn_{};  // when the previous Pace returned: the frame's start
    double slept_ = 0.0;
    bool started_ = false;
    int waitingSwaps_ = 0;  // a saturating count, up on a swap that waited, down on one that did not
};

}  // namespace dunk
