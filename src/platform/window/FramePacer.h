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
// ours, that is when the display held the rhythm. Xvfb under load meets that test now and then (its copy
// plus a heavy frame come to about a period), so a frame that, with the pacer standing aside, ended well
// inside its period disproves it: the pacer forgets what it learnt and asks for twice as many such swaps
// before it stands aside again. A display that does wait never gives such a frame, so there the pacer
// learns once and keeps it.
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
    bool SwapWaits() const { return waitingSwaps_ >= swapsToTrust_; }

private:
    static constexpr int kSwapsToTrust = 4;  // net of the recent presented frames, at first
    static constexpr int kMaxSwapsToTrust = 64;  // after swaps that looked waiting were disproved often

    std::chrono::duration<double> period_;
    MonotonicClock::TimePoint next_{};
    MonotonicClock::TimePoint lastReturn_{};  // when the previous Pace returned: the frame's start
    double slept_ = 0.0;
    bool started_ = false;
    bool stoodAside_ = false;  // the last Pace did not sleep because the swap was trusted
    int waitingSwaps_ = 0;  // a saturating count (to twice swapsToTrust_), up on a swap that waited, down on one that did not
    int swapsToTrust_ = kSwapsToTrust;  // doubled each time trust was disproved
};

}  // namespace dunk
