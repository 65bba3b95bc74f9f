#pragma once
// The power slider, on "GameController": while the finger is down, an upright overlay bar shows how high
// the pointer stands in the world, projected 4.5 units in front of the main camera like the flick shot's
// release point. The height range −0.7…1.6 becomes a fill fraction k from 0 to 1, the bar's widget height
// floor(k × 99) overlay units, and a colour: red to orange below 0.7, green from 0.7 to 0.9, red above.
// After a release the bar is empty from the next frame on. It only displays; nothing reads it. While the
// game is paused or the level clock is stopped the bar keeps its last height and colour.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace dunk {

class PauseController;
class TimeCounter;
class Widget;

class Slider : public ComponentOf<Slider> {
public:
    static constexpr float kReleaseDepth = 4.5f;  // world units in front of the camera
    static constexpr float kLowestY = -0.7f;      // world height of an empty bar
    static constexpr int32_t kFullHeight = 99;    // widget height of a full bar, overlay units
    static constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    Handle<GameObject> sliderMask;      // set in the scene: the bar, carries a widget
    Handle<GameObject> gameController;  // set in the scene
    Handle<PauseController> pauseCtrl;  // found at start on gameController
    Vec3 screenVal{0.0f, kLowestY, kReleaseDepth};  // last pointer point in the world; y is the level
    Vec3 mousePos{0.0f};                // last pointer position, screen pixels
    Handle<TimeCounter> timeCounter;    // found at start on this object
    Handle<Widget> slMaskWidget;        // found at start on sliderMask

    static constexpr float totalLength = 2.3f;   // world units from −0.7 to 1.6
    static constexpr float positiveYval = 1.6f;  // top of the range
    // The fill fraction of the stored level: 0 at y = −0.7, 1 at y = 1.6.
    float k() const { return FillFraction(screenVal.y); }

    void Start() override;
    void Update() override;
    void SlidderValueCalc();

    // The computations of one update, in 32-bit floats as the bar shows them.
    static float FillFraction(float y) { return (positiveYval - y) / -totalLength + 1.0f; }
    static float BarHeight(float k);
    // The bar's colour at fill fraction k; `previous` above 1 (the level is clamped, so never in play).
    static Color BarColor(float k, const Color& previous);

    static void Describe(TypeBuilder<Slider>& t) { t.Name("Slider"); }
};

}  // namespace dunk
