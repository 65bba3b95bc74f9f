#pragma once
// Chooses how the 3D scene is drawn so that frames hold their budget (one refresh period): its render
// scale, a share of the drawable's width and height (see GlRenderer::SetRenderScale), and whether it is
// multisampled. The choices form one ladder from best to cheapest: multisampled at full scale (only where
// the device affords samples), full scale, then 7/8, 3/4, 5/8 and 1/2 of it. The controller moves one rung
// at a time and rarely: down once the median frame of the last kWindow presented ones overran the budget,
// up once the median's work (the frame without the pacer's sleep) would still fit well within it one rung
// higher, never sooner than a hold time after the last move; a rung up that had to be taken back doubles
// the wait before the next try, so the scale does not flicker between two rungs.
//
// Runs with fixed frame times (screenshots, benchmarks) do not adapt: they draw at InitialScale, which
// depends on fixed inputs only (the drawable's size and whether the GPU draws in software), so the same run
// gives the same picture.
#include <array>
#include <cstddef>

#include <glm/glm.hpp>

namespace dunk {

class RenderScaleController {
public:
    static constexpr size_t kWindow = 31;  // presented frames judged together (their median)
    static constexpr double kDownHoldSeconds = 1.0;
    static constexpr double kUpHoldSeconds = 4.0;
    static constexpr double kMaxUpHoldSeconds = 64.0;
    // A software renderer draws about this many scene pixels in a frame's budget (540x960 on two cores).
    static constexpr double kSoftwarePixelBudget = 540.0 * 960.0;

    // The scale for a drawable of `drawable` pixels before anything was measured: full on a GPU, and on a
    // software renderer the rung that keeps the scene near kSoftwarePixelBudget pixels.
    static float InitialScale(glm::ivec2 drawable, bool softwareRenderer);

    // Starts on the rung of `scale` (multisampled at full scale when `samples` > 0); `budgetSeconds` is
    // the refresh period.
    RenderScaleController(float scale, int samples, double budgetSeconds);

    // One frame: `frameSeconds` from the previous frame's end to this one's, `sleptSeconds` of it spent
    // waiting by the pacer, `presented` false when nothing was drawn (such frames are not judged).
    // True when the choice changed.
    bool Report(double frameSeconds, double sleptSeconds, bool presented = true);

    float Scale() const;
    int Samples() const;

private:
    static constexpr int kScaleRungs = 5;  // 1, 7/8, 3/4, 5/8, 1/2
    int Rungs() const { return kScaleRungs + (samples_ > 0 ? 1 : 0); }
    void Move(int rung);

    int samples_;  // offered on the top rung
    double budget_;
    int rung_ = 0;  // 0: the best the device affords
    std::array<double, kWindow> frames_{}, work_{};
    size_t count_ = 0;  // frames in the window so far
    double sinceMove_ = 0.0;
    bool moved_ = false;  // the first move down need not wait
    double upHold_ = kUpHoldSeconds;
    double sinceUp_ = 1e9;  // seconds since the last move up
};

}  // namespace dunk
