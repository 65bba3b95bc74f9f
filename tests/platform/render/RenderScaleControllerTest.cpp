#include "platform/render/RenderScaleController.h"

#include <gtest/gtest.h>

#include <limits>

namespace dunk {
namespace {

constexpr double kBudget = 1.0 / 60.0;

// Feeds `frames` presented frames of `frameSeconds` each, `slept` of it the pacer's; returns how many
// times the choice changed.
int Feed(RenderScaleController& c, int frames, double frameSeconds, double slept = 0.0) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) changes += c.Report(frameSeconds, slept) ? 1 : 0;
    return changes;
}

TEST(RenderScaleController, TheFirstScaleComesFromTheDrawableAndTheKindOfGpuAlone) {
    struct Case {
        glm::ivec2 drawable;
        bool software;
        float scale;
    };
    for (const Case& c : {Case{{540, 960}, true, 1.0f}, Case{{720, 1280}, true, 0.75f}, Case{{1080, 1920}, true, 0.5f},
                          Case{{1080, 2400}, true, 0.5f}, Case{{960, 540}, true, 1.0f}, Case{{320, 480}, true, 1.0f},
                          Case{{1080, 2400}, false, 1.0f}, Case{{0, 0}, true, 1.0f}}) {
        EXPECT_FLOAT_EQ(RenderScaleController::InitialScale(c.drawable, c.software), c.scale)
            << c.drawable.x << "x" << c.drawable.y << (c.software ? " software" : " GPU");
    }
}

// Frames that overrun the budget step the scale down one rung at a time, no sooner than a second apart,
// and it stops at the last rung.
TEST(RenderScaleController, OverrunningFramesLowerTheScaleOneRungAtATime) {
    RenderScaleController c(1.0f, 0, kBudget);
    EXPECT_EQ(Feed(c, RenderScaleController::kWindow - 1, 0.030), 0);  // not judged before a window is full
    EXPECT_EQ(Feed(c, 1, 0.030), 1);
    EXPECT_FLOAT_EQ(c.Scale(), 0.875f);
    EXPECT_EQ(Feed(c, 32, 0.030), 0);  // a second has not passed since
    EXPECT_EQ(Feed(c, 2, 0.030), 1);
    EXPECT_FLOAT_EQ(c.Scale(), 0.75f);
    Feed(c, 600, 0.030);
    EXPECT_FLOAT_EQ(c.Scale(), 0.5f);
    EXPECT_EQ(c.Samples(), 0);
}

// A frame that fits its budget holds the scale; a lone stall (a scene load) does not move it either.
TEST(RenderScaleController, FramesWithinTheBudgetAndLoneStallsHoldTheScale) {
    RenderScaleController c(0.75f, 0, kBudget);
    int changes = 0;
    for (int i = 0; i < 600; ++i) changes += c.Report(i % 100 == 0 ? 0.25 : kBudget, 0.0) ? 1 : 0;
    EXPECT_EQ(changes, 0);
    EXPECT_FLOAT_EQ(c.Scale(), 0.75f);
}

// Work that would fit well within the budget one rung higher raises the scale after the hold; a rise that
// has to be taken back doubles the wait before the next try.
TEST(RenderScaleController, RoomInTheBudgetRaisesTheScaleAndARiseTakenBackWaitsLonger) {
    RenderScaleController c(0.5f, 0, kBudget);
    const double light = 0.004;  // of work in each 1/60-s frame, the rest slept
    const int hold = static_cast<int>(RenderScaleController::kUpHoldSeconds / kBudget);
    EXPECT_EQ(Feed(c, hold - 2, kBudget, kBudget - light), 0);
    EXPECT_EQ(Feed(c, 4, kBudget, kBudget - light), 1);
    EXPECT_FLOAT_EQ(c.Scale(), 0.625f);
    // Too much at the new scale: taken back a second later.
    Feed(c, 70, 0.025);
    EXPECT_FLOAT_EQ(c.Scale(), 0.5f);
    // Now the next rise waits twice as long.
    EXPECT_EQ(Feed(c, hold + 10, kBudget, kBudget - light), 0);
    EXPECT_EQ(Feed(c, hold, kBudget, kBudget - light), 1);
    EXPECT_FLOAT_EQ(c.Scale(), 0.625f);
    // Work that fills most of the budget never rises.
    RenderScaleController busy(0.5f, 0, kBudget);
    EXPECT_EQ(Feed(busy, 10 * hold, kBudget, 0.004), 0);
}

// Where the GPU affords samples, they are the first thing given up and the last thing taken back.
TEST(RenderScaleController, MultisamplingIsTheTopRung) {
    RenderScaleController c(1.0f, 4, kBudget);
    EXPECT_EQ(c.Samples(), 4);
    EXPECT_EQ(Feed(c, RenderScaleController::kWindow, 0.030), 1);
    EXPECT_EQ(c.Samples(), 0);
    EXPECT_FLOAT_EQ(c.Scale(), 1.0f);
    EXPECT_EQ(Feed(c, 40, 0.030), 1);
    EXPECT_FLOAT_EQ(c.Scale(), 0.875f);
    Feed(c, 2000, kBudget, kBudget - 0.002);
    EXPECT_FLOAT_EQ(c.Scale(), 1.0f);
    EXPECT_EQ(c.Samples(), 4);
    // Started below the top, the samples come back last.
    RenderScaleController low(0.5f, 4, kBudget);
    EXPECT_EQ(low.Samples(), 0);
    EXPECT_FLOAT_EQ(low.Scale(), 0.5f);
}

// Frames that drew nothing (an unchanged picture) are not judged; bad times are ignored.
TEST(RenderScaleController, SkippedFramesAndBadTimesAreNotJudged) {
    RenderScaleController c(1.0f, 0, kBudget);
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(c.Report(0.030, 0.0, false));
    EXPECT_FALSE(c.Report(-1.0, 0.0));
    EXPECT_FALSE(c.Report(std::numeric_limits<double>::quiet_NaN(), 0.0));
    EXPECT_FLOAT_EQ(c.Scale(), 1.0f);
}

}  // namespace
}  // namespace dunk
