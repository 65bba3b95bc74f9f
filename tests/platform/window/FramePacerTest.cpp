#include "platform/window/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace dunk {
namespace {

// Gives `swap` frames until the pacer trusts the swap, at most a few dozen. A busy machine can wake a
// sleep late, and the pacer rightly does not count a frame far over its period, so these tests ask for
// trust to come, not for it to come at an exact count; a count the pacer must not yet trust is checked
// as "not yet", which a late frame cannot make true.
template <class Swap>
bool SwapsUntilTrusted(FramePacer& pacer, Swap swap) {
    for (int i = 0; i < 40 && !pacer.SwapWaits(); ++i) swap();
    return pacer.SwapWaits();
}

TEST(FramePacer, RatesOutsideReasonTakeTheDefault) {
    EXPECT_DOUBLE_EQ(FramePacer(60.0).PeriodSeconds(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(FramePacer(144.0).PeriodSeconds(), 1.0 / 144.0);
    EXPECT_DOUBLE_EQ(FramePacer(0.0).PeriodSeconds(), 1.0 / FramePacer::kDefaultRefreshHz);
    EXPECT_DOUBLE_EQ(FramePacer(5000.0).PeriodSeconds(), 1.0 / FramePacer::kDefaultRefreshHz);
}

// Where the swap returns at once, frames are held to the refresh rate: ten paced frames cannot take less
// than nine periods, however fast the frame itself was.
TEST(FramePacer, HoldsFramesToTheRateWhenTheSwapDoesNotWait) {
    FramePacer pacer(100.0);
    pacer.Pace(1e-6);  // the first frame sets the rhythm
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) pacer.Pace(1e-6);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 9.0 * pacer.PeriodSeconds());
    EXPECT_FALSE(pacer.SwapWaits());
}

// Swaps that block for a good part of a period and end the frame a period after it began are the
// display's own pacing: the pacer learns it after a few such frames, and forgets it once swaps return at
// once again.
TEST(FramePacer, StandsAsideWhileTheSwapWaitsForTheDisplay) {
    // A slow rate, so a busy machine's late wake-ups stay well inside the period's margins.
    FramePacer pacer(20.0);
    const auto swapWaitingForTheDisplay = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pacer.Pace(0.040);
    };
    pacer.Pace(1e-6);
    for (int i = 0; i < 3; ++i) swapWaitingForTheDisplay();
    EXPECT_FALSE(pacer.SwapWaits());
    EXPECT_TRUE(SwapsUntilTrusted(pacer, swapWaitingForTheDisplay));
    EXPECT_EQ(pacer.SleptSeconds(), 0.0);
    for (int i = 0; i < 8; ++i) pacer.Pace(1e-6);
    EXPECT_FALSE(pacer.SwapWaits());
    pacer.Pace(0.0);  // a skipped frame (nothing presented) changes nothing it knows
    EXPECT_FALSE(pacer.SwapWaits());
}

// A slow swap that returns long before the period is over (Xvfb copying the picture in software) is no
// display pacing: the pacer goes on holding frames to the rate.
TEST(FramePacer, HoldsTheRateWhenASlowSwapDoesNotWaitForTheDisplay) {
    FramePacer pacer(20.0);
    pacer.Pace(1e-6);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the frame's work and its 10-ms swap
        pacer.Pace(0.010);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(pacer.SwapWaits());
    EXPECT_GE(took, 9.0 * pacer.PeriodSeconds());
}

// Xvfb under load: its slow copy and a heavy frame together came to about a period a few times, so the
// pacer stood aside; the next frame, held by nothing, ended early. That one frame is proof enough: the
// pacer holds the rate again at once, and the next time it wants twice as many such swaps.
TEST(FramePacer, ASwapTrustedThenEndingEarlyIsDoubtedLonger) {
    FramePacer pacer(20.0);
    const auto slowSwapAboutAPeriod = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pacer.Pace(0.040);
    };
    pacer.Pace(1e-6);
    ASSERT_TRUE(SwapsUntilTrusted(pacer, slowSwapAboutAPeriod));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a 10-ms copy that waited for nothing
    pacer.Pace(0.010);
    EXPECT_FALSE(pacer.SwapWaits());
    // Five such swaps were enough the first time; now they are not.
    for (int i = 0; i < 5; ++i) slowSwapAboutAPeriod();
    EXPECT_FALSE(pacer.SwapWaits());
    EXPECT_TRUE(SwapsUntilTrusted(pacer, slowSwapAboutAPeriod));
}

}  // namespace
}  // namespace dunk
