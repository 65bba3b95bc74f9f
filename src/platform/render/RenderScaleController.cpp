#include "platform/render/RenderScaleController.h"

#include <algorithm>
#include <cmath>

namespace dunk {

namespace {

constexpr double kOverBudget = 1.15;  // a median frame this much over the period misses refreshes
constexpr double kRoomToGrow = 0.7;   // a rung up must leave this share of the budget at most in use
constexpr double kSamplesCost = 1.6;  // multisampling's cost over the plain full-scale frame (a guess that errs high)
constexpr double kTakenBackWithin = 10.0;  // seconds: a move down this soon after a move up takes it back

double Median(std::array<double, RenderScaleController::kWindow> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

float RenderScaleController::InitialScale(glm::ivec2 drawable, bool softwareRenderer) {
    if (!softwareRenderer || drawable.x <= 0 || drawable.y <= 0) return 1.0f;
    const double pixels = static_cast<double>(drawable.x) * static_cast<double>(drawable.y);
    const double wanted = std::sqrt(kSoftwarePixelBudget / pixels);
    // The largest rung at or below the wanted scale, no lower than the last.
    const double eighths = std::floor(wanted * 8.0 + 1e-9);
    return static_cast<float>(std::clamp(eighths, 4.0, 8.0) / 8.0);
}

RenderScaleController::RenderScaleController(float scale, int samples, double budgetSeconds)
    : samples_(std::max(samples, 0)), budget_(budgetSeconds > 0.0 ? budgetSeconds : 1.0 / 60.0) {
    const int scaleRung = std::clamp(static_cast<int>(std::lround((1.0 - scale) * 8.0)), 0, kScaleRungs - 1);
    rung_ = scaleRung + (samples_ > 0 && scaleRung > 0 ? 1 : 0);
}

float RenderScaleController::Scale() const {
    const int scaleRung = std::max(rung_ - (samples_ > 0 ? 1 : 0), 0);
    return 1.0f - 0.125f * static_cast<float>(scaleRung);
}

int RenderScaleController::Samples() const { return samples_ > 0 && rung_ == 0 ? samples_ : 0; }

void RenderScaleController::Move(int rung) {
    if (rung < rung_) {
        sinceUp_ = 0.0;
    } else if (sinceUp_ < kTakenBackWithin) {
        upHold_ = std::min(upHold_ * 2.0, kMaxUpHoldSeconds);
    }
    rung_ = rung;
    moved_ = true;
    sinceMove_ = 0.0;
    count_ = 0;
}

bool RenderScaleController::Report(double frameSeconds, double sleptSeconds, bool presented) {
    if (!std::isfinite(frameSeconds) || frameSeconds < 0.0) return false;
    sinceMove_ += frameSeconds;
    sinceUp_ += frameSeconds;
    if (!presented) return false;
    frames_[count_ % kWindow] = frameSeconds;
    work_[count_ % kWindow] = std::max(frameSeconds - std::max(sleptSeconds, 0.0), 0.0);
    ++count_;
    if (count_ < kWindow) return false;
    const double frame = Median(frames_);
    if (frame > kOverBudget * budget_ && (!moved_ || sinceMove_ >= kDownHoldSeconds) && rung_ + 1 < Rungs()) {
        Move(rung_ + 1);
        return true;
    }
    if (rung_ > 0 && sinceMove_ >= upHold_) {
        const float from = Scale();
        const bool toSamples = samples_ > 0 && rung_ == 1;
        const double to = toSamples ? from : from + 0.125;
        const double cost = toSamples ? kSamplesCost : (to * to) / (static_cast<double>(from) * from);
        if (Median(work_) * cost < kRoomToGrow * budget_) {
            Move(rung_ - 1);
            return true;
        }
    }
    return false;
}

}  // namespace dunk
