// The power slider: the bar's height and colour for the pointer's world height, the empty bar after a
// release, and a bar that stands still while the game is paused or the clock is stopped.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "match/PauseController.h"
#include "match/TimeCounter.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Widget.h"
#include "shooting/Slider.h"

namespace dunk::test {
namespace {

// Drives the real Slider in a small world and reads back the height and colour it writes to the
// bar. SliderRig wires controller, camera and bar together. Hold and Release turn a world height
// into a screen point, send the pointer event and run one frame, so a check after either sees that
// frame's result. Expected colours come from Mix, a linear blend with alpha fixed at 1, over the
// Slider's own constants.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// The controller with a running clock, a level camera at the origin looking along +z (so the world
// height 4.5 units ahead is easy to aim at) and the bar.
class SliderRig {
public:
    SliderRig() {
        GameObject& controller = w->CreateObject("GameController");
        pause = &controller.AddComponent<PauseController>();
        clock = &controller.AddComponent<TimeCounter>();
        clock->startLvlTimeCount = true;
        slider = &controller.AddComponent<Slider>();
        GameObject& camera = w->CreateObject("MainCamera");
        camera.AddComponent<Camera>();
        GameObject& mask = w->CreateObject("SliderMask");
        bar = &mask.AddComponent<Widget>();
        // A height and colour that no check expects, so an empty red bar later proves that the
        // slider wrote both.
        bar->height = 42.0f;
        bar->color = Colors::kWhite;
        // Both references must be set before the first frame below, which runs the starts.
        slider->sliderMask = mask;
        slider->gameController = controller;
        w.Frame();  // starts
    }

    // Projects a point at x = 0 and the slider's own release depth, then drops the depth.
    Vec2 ScreenAt(float worldY) {
        const Vec3 s = w->MainCamera()->WorldToScreenPoint(Vec3(0.0f, worldY, Slider::kReleaseDepth));
        return Vec2(s.x, s.y);
    }
    // Leaves the pointer down, so a later PointerMove is a drag.
    void Hold(float worldY) {
        w->GetInput().PointerDown(ScreenAt(worldY));
        w.Frame();
    }
    // Runs just the release frame; the bar empties one frame later, so a caller needs another
    // Frame() to see that.
    void Release(float worldY) {
        w->GetInput().PointerUp(ScreenAt(worldY));
        w.Frame();
    }

    // The pointers below are borrowed from objects created in this world; nothing here deletes
    // them.
    TestWorld w;
    PauseController* pause = nullptr;
    TimeCounter* clock = nullptr;
    Slider* slider = nullptr;
    Widget* bar = nullptr;
};

TEST(PowerSlider, ColourBands) {
    // Differs from every band's result, so the case above 1 can tell "left alone" from
    // "recoloured".
    const Color old{0.2f, 0.3f, 0.4f, 1.0f};
    struct Case {
        const char* what;
        float k;
        Color expected;
    };
    // The blend uses k itself, not the position within a band, so the colour jumps at the edges:
    // 0.6999 is about 70% from red to yellow, while 0.7 is already 70% from yellow to green.
    const std::vector<Case> cases = {
        {"empty: pure red", 0.0f, Slider::kRed},
        {"lower band, red towards yellow by k itself", 0.5f, Mix(Slider::kRed, Slider::kYellow, 0.5f)},
        {"just below 0.7", 0.6999f, Mix(Slider::kRed, Slider::kYellow, 0.6999f)},
        {"0.7 is green band", 0.7f, Mix(Slider::kYellow, Slider::kGreen, 0.7f)},
        {"0.9 is green band", 0.9f, Mix(Slider::kYellow, Slider::kGreen, 0.9f)},
        {"just above 0.9 turns red", 0.9001f, Mix(Slider::kYellow, Slider::kRed, 0.9001f)},
        {"full: pure red", 1.0f, Slider::kRed},
        {"above 1: unchanged", 1.2f, old},
    };
    for (const Case& c : cases) ExpectColor(Slider::BarColor(c.k, old), c.expected, c.what);
    EXPECT_NEAR(Slider::kYellow.g, 0.9216f, 1e-4f);
    EXPECT_NEAR(Slider::kYellow.b, 0.0157f, 1e-4f);
}

TEST(PowerSlider, HeldPointerSetsHeightAndColour) {
    struct Case {
        const char* what;
        float worldY;
        float height;
        Color color;
    };
    // 0.45 is midway between -0.7 and 1.6, so the fraction is about 0.5: 0.5 * 99 = 49.5, floored
    // to 49 units. The colour is checked against the unfloored fraction.
    const float midK = Slider::FillFraction(0.45f);
    const std::vector<Case> cases = {
        {"at the top of the range", 1.6f, 99.0f, Slider::kRed},
        {"above the range: clamped to full", 2.4f, 99.0f, Slider::kRed},
        {"at the bottom of the range", -0.7f, 0.0f, Slider::kRed},
        {"below the range: clamped to empty", -2.0f, 0.0f, Slider::kRed},
        {"half way: 49 units, orange", 0.45f, 49.0f, Mix(Slider::kRed, Slider::kYellow, midK)},
        {"in the green band", 1.2f, std::floor(Slider::FillFraction(1.2f) * 99.0f),
         Mix(Slider::kYellow, Slider::kGreen, Slider::FillFraction(1.2f))},
    };
    // A fresh rig for each case keeps one case's bar from satisfying the next.
    for (const Case& c : cases) {
        SliderRig rig;
        rig.Hold(c.worldY);
        EXPECT_FLOAT_EQ(rig.bar->height, c.height) << c.what;
        ExpectColor(rig.bar->color, c.color, c.what);
        EXPECT_NEAR(rig.slider->screenVal.z, Slider::kReleaseDepth, 1e-3f) << c.what;
    }
    EXPECT_FLOAT_EQ(Slider::FillFraction(-0.7f), 0.0f);
    EXPECT_FLOAT_EQ(Slider::FillFraction(1.6f), 1.0f);
}

TEST(PowerSlider, EmptiesTheFrameAfterARelease) {
    SliderRig rig;
    EXPECT_FLOAT_EQ(rig.bar->height, 0.0f) << "empty and red before the first touch";
    ExpectColor(rig.bar->color, Slider::kRed, "before the first touch");
    rig.Hold(1.2f);
    const float held = rig.bar->height;
    // Makes sure the held level is well away from 0, or the checks after the release would prove
    // nothing.
    EXPECT_GT(held, 60.0f);
    rig.Release(1.2f);
    EXPECT_FLOAT_EQ(rig.bar->height, held) << "the release frame still shows the held level";
    rig.w.Frame();
    EXPECT_FLOAT_EQ(rig.bar->height, 0.0f);
    ExpectColor(rig.bar->color, Slider::kRed, "after the release");
}

TEST(PowerSlider, StandsStillWhilePausedOrTheClockIsStopped) {
    for (const bool paused : {true, false}) {
        SliderRig rig;
        rig.Hold(1.2f);
        const float held = rig.bar->height;
        const Color heldColor = rig.bar->color;
        if (paused) {
            rig.pause->pauseOn = true;
        } else {
            rig.clock->startLvlTimeCount = false;
        }
        // The pointer is still down here. A running slider would follow the drag to 99 and then
        // empty after the release, so an unchanged bar rules out both.
        rig.w->GetInput().PointerMove(rig.ScreenAt(1.6f));
        rig.w.Frame();
        rig.Release(1.6f);
        rig.w.Frame();
        EXPECT_FLOAT_EQ(rig.bar->height, held) << (paused ? "paused" : "clock stopped");
        ExpectColor(rig.bar->color, heldColor, paused ? "paused" : "clock stopped");

        // The first frame that runs again takes the pointer where it is now.
        rig.pause->pauseOn = false;
        // Both switches are restored whichever one stopped the bar, so the two passes end alike.
        rig.clock->startLvlTimeCount = true;
        // A height far from the held one: -0.2 gives about 0.217, so 21 units against about 81
        // before, and a bar still frozen would fail.
        rig.Hold(-0.2f);
        EXPECT_FLOAT_EQ(rig.bar->height, std::floor(Slider::FillFraction(-0.2f) * 99.0f));
    }
}

}  // namespace
}  // namespace dunk::test
