/*
 * Converts the pointer's height into the power bar's height and colour, frame by frame while the
 * level clock runs unpaused. Start looks up the handles and Update returns early without the pause
 * controller or the clock. SlidderValueCalc keeps the clamped level in screenVal, and k() derives
 * from it the fill that BarHeight and BarColor use.
 */
#include "shooting/Slider.h"

#include <cmath>

#include "match/PauseController.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Widget.h"

namespace dunk {

namespace {
constexpr float kGreenFrom = 0.7f;
constexpr float kGreenTo = 0.9f;

// a + (b − a) × t per channel; t is the fill fraction itself, not rescaled within its band.
Color Blend(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void Slider::Start() {
    timeCounter = GetComponent<TimeCounter>();
    screenVal = Vec3(0.0f, kLowestY, kReleaseDepth);
    slMaskWidget = sliderMask ? sliderMask->GetComponent<Widget>() : nullptr;
    pauseCtrl = gameController ? gameController->GetComponent<PauseController>() : nullptr;
    if (!slMaskWidget || !pauseCtrl || !timeCounter) {
        GetEngine().GetLog().Error("Slider: no bar widget, PauseController or TimeCounter; the power bar stays still");
    }
}

void Slider::Update() {
    const PauseController* pause = pauseCtrl.Get();
    const TimeCounter* clock = timeCounter.Get();
    if (pause == nullptr || clock == nullptr || pause->pauseOn || !clock->startLvlTimeCount) return;
    SlidderValueCalc();
}

// At world y 0.45 the fill is (1.6 − 0.45) / −2.3 + 1 = 0.5, and 0.5 × 99 = 49.5 gives a height of
// 49.
float Slider::BarHeight(float k) { return std::floor(k * static_cast<float>(kFullHeight)); }

// The colour jumps at the band edges: at 0.7 the red channel falls from 1 to about 0.3, and just
// above 0.9 it is back at 1.
Color Slider::BarColor(float k, const Color& previous) {
    if (k < kGreenFrom) return Blend(kRed, kYellow, k);
    if (k >= kGreenFrom && k <= kGreenTo) return Blend(kYellow, kGreen, k);
    if (k > kGreenTo && k <= 1.0f) return Blend(kYellow, kRed, k);
    return previous;
}

void Slider::SlidderValueCalc() {
    const Input& input = GetEngine().GetInput();
    if (input.PointerHeld()) {
        const Vec2 pointer = input.PointerPosition();
        mousePos = Vec3(pointer, 0.0f);
        if (const Camera* camera = GetEngine().MainCamera()) {
            const Vec3 w = camera->ScreenToWorldPoint(Vec3(mousePos.x, mousePos.y, kReleaseDepth));
            const float y = w.y < kLowestY ? kLowestY : (w.y > positiveYval ? positiveYval : w.y);
            screenVal = Vec3(w.x, y, w.z);
        }
    }
    // Computed without a held pointer too, so a level reset by a release reaches the bar in the
    // next update.
    const float fill = k();
    if (Widget* bar = slMaskWidget.Get()) {
        bar->height = BarHeight(fill);
        bar->color = BarColor(fill, bar->color);
    }
    // Must follow the bar's update: an earlier reset would empty the bar in the release frame
    // itself.
    if (input.PointerReleased()) screenVal.y = kLowestY;
}

}  // namespace dunk
