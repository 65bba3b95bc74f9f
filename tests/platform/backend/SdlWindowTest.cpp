// The window's event pump, fed with synthetic SDL events in an offscreen window (no display needed).
#include "platform/backend/SystemWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Log.h"
#include "platform/backend/InputInjector.h"

namespace dunk {
namespace {

// Every case follows the same path: the injector queues events, PumpEvents turns them into one
// frame's WindowEvents, and the case checks that frame. Cases that depend on timing are written as
// a choice of which events share a pump.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver has to be chosen before the window is created. The last argument replaces any
        // value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        log_.SetEcho(false);
        WindowOptions options;
        options.vsync = false;
        window_ = SystemWindow::Create(log_, options);
        // A skip in SetUp keeps the test body from running, but TearDown still runs. It only
        // resets the two pointers, which is harmless while they are null.
        if (!window_) GTEST_SKIP() << "no window with an OpenGL ES 3 context can be created here";
        inject_ = std::make_unique<InputInjector>(*window_);
        window_->PumpEvents();  // whatever the window made on opening
    }
    void TearDown() override {
        // The injector was built on a reference to the window, so it goes first.
        inject_.reset();
        window_.reset();
    }

    Log log_;
    std::unique_ptr<SystemWindow> window_;
    std::unique_ptr<InputInjector> inject_;
};

TEST_F(SdlWindowTest, OpensPortraitWithAGlContext) {
    // The default size. The positions expected in the other cases are worked out from 540 by 960.
    EXPECT_EQ(window_->DrawableSize(), glm::ivec2(540, 960));
    EXPECT_EQ(window_->VideoDriver(), "offscreen");
}

// The game's icon packaged beside the executable takes; a file that is not a PNG, or none, is refused.
TEST_F(SdlWindowTest, TakesThePackagedIconAndRefusesWhatIsNotAPng) {
    EXPECT_TRUE(window_->SetIcon(std::filesystem::path(DUNK_BINARY_DIR) / "icons" / "dunkstorm.png"));
    const std::filesystem::path bad = std::filesystem::temp_directory_path() / "dunk-icon-test-not-a.png";
    std::ofstream(bad, std::ios::binary) << "GIF89a, not a PNG at all";
    EXPECT_FALSE(window_->SetIcon(bad));
    std::filesystem::remove(bad);
    EXPECT_FALSE(window_->SetIcon(bad));
}

TEST_F(SdlWindowTest, MousePositionIsInDrawablePixelsFromTheBottomLeft) {
    // Mouse input is in whole pixels counted from the top. The result is the pixel's centre
    // counted from the bottom: x = 100 + 0.5, y = 960 - 200.5 = 759.5.
    inject_->MouseMotion(100, 200);
    WindowEvents e = window_->PumpEvents();
    EXPECT_FALSE(e.pointerPressed);
    EXPECT_FLOAT_EQ(e.pointerPosition.x, 100.5f);
    EXPECT_FLOAT_EQ(e.pointerPosition.y, 960.0f - 200.5f);

    // Ten pixels above the lower edge from the top-down view: 960 - 950.5 = 9.5.
    inject_->MouseButton(true, 10, 950);
    e = window_->PumpEvents();
    EXPECT_TRUE(e.pointerPressed);
    EXPECT_TRUE(e.pointerHeld);
    EXPECT_FLOAT_EQ(e.pointerPosition.y, 9.5f);

    // No button event is queued here. Pressed lasts for one pump, while held carries over until
    // the release.
    inject_->MouseMotion(300, 500);
    e = window_->PumpEvents();
    EXPECT_FALSE(e.pointerPressed);
    EXPECT_TRUE(e.pointerHeld);
    EXPECT_FLOAT_EQ(e.pointerPosition.x, 300.5f);

    inject_->MouseButton(false, 320, 480);
    e = window_->PumpEvents();
    EXPECT_TRUE(e.pointerReleased);
    EXPECT_FALSE(e.pointerHeld);
    EXPECT_FLOAT_EQ(e.pointerPosition.x, 320.5f);
    EXPECT_FLOAT_EQ(e.pointerPosition.y, 960.0f - 480.5f);
}

TEST_F(SdlWindowTest, AQuickTapIsSpreadOverTwoFrames) {
    // Three button changes wait in the queue before the first pump. Reporting them together would
    // hide the tap from code that looks at one frame at a time, so each pump hands out one change
    // and leaves the rest for later.
    inject_->MouseButton(true, 50, 60);
    inject_->MouseButton(false, 50, 60);
    inject_->MouseButton(true, 70, 80);
    WindowEvents first = window_->PumpEvents();
    WindowEvents second = window_->PumpEvents();
    WindowEvents third = window_->PumpEvents();
    // Nothing is left to hand out, so only the held state of the second press remains.
    WindowEvents fourth = window_->PumpEvents();
    EXPECT_TRUE(first.pointerPressed && first.pointerHeld && !first.pointerReleased);
    EXPECT_FLOAT_EQ(first.pointerPosition.x, 50.5f);
    EXPECT_TRUE(second.pointerReleased && !second.pointerHeld && !second.pointerPressed);
    EXPECT_FLOAT_EQ(second.pointerPosition.x, 50.5f);
    EXPECT_TRUE(third.pointerPressed && third.pointerHeld);
    EXPECT_FLOAT_EQ(third.pointerPosition.x, 70.5f);
    EXPECT_TRUE(!fourth.pointerPressed && !fourth.pointerReleased && fourth.pointerHeld);
}

// A slow frame lets a press and the moves after it reach one pump: the press's frame shows the pointer
// where it went down (what is under the pointer then is what was pressed), the moves the frame after.
TEST_F(SdlWindowTest, APressShowsWhereItWentDownAndTheMovesAfterItTheNextFrame) {
    struct Case {
        const char* what;
        bool finger;  // else the mouse
        int moves;    // from the press at (270, 240) up to (270, 720), drawable pixels
        bool lifted;  // at the last move, in the same pump
    };
    const Case cases[] = {{"a finger and one move", true, 1, false},
                          {"a finger and three moves", true, 3, false},
                          {"the mouse and two moves", false, 2, false},
                          {"a finger, two moves and its lift", true, 2, true}};
    for (const Case& c : cases) {
        for (int i = 0; i <= c.moves; ++i) {
            // With three moves y runs 0.75, 0.583, 0.417, 0.25. Counted from the bottom in 960
            // pixels, that is 240, 400, 560, 720.
            const float y = 0.75f - 0.5f * static_cast<float>(i) / static_cast<float>(c.moves);  // y down
            const bool down = i == 0;
            if (c.finger) {
                if (down) inject_->Finger(true, 7, 0.5f, y); else inject_->FingerMotion(7, 0.5f, y);
            } else {
                // The mouse takes whole pixels: 0.75 * 960 = 720 from the top, which is reported
                // as 960 - 720.5 = 239.5. That half pixel is why the checks below allow a
                // difference of 1.
                const int py = static_cast<int>(y * 960.0f);
                if (down) inject_->MouseButton(true, 270, py); else inject_->MouseMotion(270, py);
            }
        }
        if (c.lifted) inject_->Finger(false, 7, 0.5f, 0.25f);
        const WindowEvents press = window_->PumpEvents();
        const WindowEvents next = window_->PumpEvents();
        EXPECT_TRUE(press.pointerPressed && press.pointerHeld) << c.what;
        EXPECT_NEAR(press.pointerPosition.y, 240.0f, 1.0f) << c.what;
        EXPECT_FALSE(next.pointerPressed) << c.what;
        // With a lift in the same batch, the second frame carries both the last position and the
        // release.
        EXPECT_EQ(next.pointerReleased, c.lifted) << c.what;
        EXPECT_NEAR(next.pointerPosition.y, 720.0f, 1.0f) << c.what;
        // The cases share one window. A pointer still down has to be lifted here, or the next case
        // would not begin with a fresh press.
        if (c.lifted) continue;
        if (c.finger) inject_->Finger(false, 7, 0.5f, 0.25f); else inject_->MouseButton(false, 270, 240);
        EXPECT_TRUE(window_->PumpEvents().pointerReleased) << c.what;
    }
}

TEST_F(SdlWindowTest, TheFirstFingerDrivesThePointerAndOthersAreIgnored) {
    // Finger positions are fractions of the window, with y down: x = 0.25 * 540 = 135, y = (1 -
    // 0.75) * 960 = 240. Unlike the mouse, no half pixel is added.
    inject_->Finger(true, 7, 0.25f, 0.75f);
    WindowEvents e = window_->PumpEvents();
    EXPECT_TRUE(e.pointerPressed);
    EXPECT_FLOAT_EQ(e.pointerPosition.x, 135.0f);
    EXPECT_FLOAT_EQ(e.pointerPosition.y, 240.0f);

    // A second finger, the mouse and SDL's mouse copies of touches do not take the pointer over.
    inject_->Finger(true, 8, 0.9f, 0.1f);
    inject_->MouseButton(true, 500, 10);
    // A mouse release at the very spot where finger 7 went down (0.75 * 960 = 720 from the top).
    // Taken for a real one, it would end the touch.
    inject_->SyntheticMouseFromTouch(false, 135, 720);
    inject_->FingerMotion(8, 0.8f, 0.2f);
    inject_->FingerMotion(7, 0.5f, 0.5f);
    e = window_->PumpEvents();
    EXPECT_FALSE(e.pointerPressed);
    EXPECT_FALSE(e.pointerReleased);
    EXPECT_TRUE(e.pointerHeld);
    EXPECT_FLOAT_EQ(e.pointerPosition.x, 270.0f);
    EXPECT_FLOAT_EQ(e.pointerPosition.y, 480.0f);

    // Only the lift of the finger that drives the pointer counts as a release, so finger 8 leaving
    // changes nothing.
    inject_->Finger(false, 8, 0.8f, 0.2f);
    EXPECT_TRUE(window_->PumpEvents().pointerHeld);
    inject_->Finger(false, 7, 0.5f, 0.25f);
    e = window_->PumpEvents();
    EXPECT_TRUE(e.pointerReleased);
    EXPECT_FLOAT_EQ(e.pointerPosition.y, 720.0f);
}

TEST_F(SdlWindowTest, AnotherFingerIsListedOnceAndBecomesThePointerWhenFollowed) {
    inject_->Finger(true, 7, 0.9f, 0.9f);  // a thumb resting in the corner
    EXPECT_TRUE(window_->PumpEvents().pointerPressed);

    inject_->Finger(true, 8, 0.5f, 0.75f);
    WindowEvents e = window_->PumpEvents();
    // The extra finger arrives in the list of finger presses and not as a pointer press, which
    // leaves it to the caller whether to follow it.
    ASSERT_EQ(e.fingerPressCount, 1u);
    EXPECT_EQ(e.fingerPresses[0].fingerId, 8);
    EXPECT_FLOAT_EQ(e.fingerPresses[0].position.x, 270.0f);
    EXPECT_FLOAT_EQ(e.fingerPresses[0].position.y, 240.0f);
    EXPECT_FALSE(e.pointerPressed || e.pointerReleased);
    EXPECT_EQ(window_->PumpEvents().fingerPressCount, 0u) << "listed once";

    // Followed: the pointer moves and lifts with finger 8, finger 7 is no longer seen.
    inject_->FingerMotion(8, 0.5f, 0.5f);
    // The move of finger 8 is still queued at this point, so the next pump already applies it to
    // the pointer. The change of finger itself must show neither a press nor a release.
    window_->FollowFinger(8);
    inject_->FingerMotion(7, 0.1f, 0.1f);
    inject_->Finger(false, 7, 0.1f, 0.1f);
    e = window_->PumpEvents();
    EXPECT_TRUE(e.pointerHeld);
    EXPECT_FALSE(e.pointerPressed || e.pointerReleased);
    EXPECT_FLOAT_EQ(e.pointerPosition.x, 270.0f);
    EXPECT_FLOAT_EQ(e.pointerPosition.y, 480.0f);
    // The lift brings its own position, and the release is reported there: 0.25 * 540 = 135 and
    // 0.75 * 960 = 720.
    inject_->Finger(false, 8, 0.25f, 0.25f);
    e = window_->PumpEvents();
    EXPECT_TRUE(e.pointerReleased);
    EXPECT_FLOAT_EQ(e.pointerPosition.x, 135.0f);
    EXPECT_FLOAT_EQ(e.pointerPosition.y, 720.0f);
}

TEST_F(SdlWindowTest, AFollowedFingerAlreadyLiftedIsReleasedWhereItLifted) {
    inject_->Finger(true, 7, 0.9f, 0.9f);
    window_->PumpEvents();
    // Down and up between two frames (a slow frame): listed, then released once followed.
    inject_->Finger(true, 8, 0.5f, 0.75f);
    inject_->Finger(false, 8, 0.5f, 0.25f);
    ASSERT_EQ(window_->PumpEvents().fingerPressCount, 1u);
    // The pump above has already consumed the lift, so no event for finger 8 is left in the queue.
    // The release in the next frame has to come from what the window remembered: the lift at 0.25
    // from the top, 720 from the bottom.
    window_->FollowFinger(8);
    WindowEvents e = window_->PumpEvents();
    EXPECT_TRUE(e.pointerReleased);
    EXPECT_FLOAT_EQ(e.pointerPosition.y, 720.0f);
    // Unknown or forgotten fingers change nothing.
    window_->FollowFinger(8);
    window_->FollowFinger(99);
    e = window_->PumpEvents();
    EXPECT_FALSE(e.pointerHeld || e.pointerPressed || e.pointerReleased);
    // Finger 7 has been down all along, but it stopped being the pointer when finger 8 was
    // followed.
    inject_->Finger(false, 7, 0.9f, 0.9f);
    EXPECT_FALSE(window_->PumpEvents().pointerReleased) << "the replaced finger's lift is not the pointer's";
}

TEST_F(SdlWindowTest, OnlyTheLeftButtonAndRealMouseEventsCount) {
    // The last argument makes this a button other than the left one.
    inject_->MouseButton(true, 10, 10, false);
    inject_->SyntheticMouseFromTouch(true, 10, 10);
    const WindowEvents e = window_->PumpEvents();
    EXPECT_FALSE(e.pointerPressed);
    EXPECT_FALSE(e.pointerHeld);
}

TEST_F(SdlWindowTest, BackKeysAndQuit) {
    // The last row is a key held down: an auto-repeated Escape must not count as another back
    // press.
    struct Case {
        InjectedKey key;
        bool repeat;
        bool back;
    };
    const Case cases[] = {{InjectedKey::Escape, false, true},
                          {InjectedKey::Backspace, false, true},
                          {InjectedKey::AndroidBack, false, true},
                          {InjectedKey::Space, false, false},
                          {InjectedKey::Escape, true, false}};
    for (const Case& c : cases) {
        inject_->Key(c.key, c.repeat);
        EXPECT_EQ(window_->PumpEvents().backPressed, c.back) << static_cast<int>(c.key) << " repeat " << c.repeat;
    }
    // None of the back keys asks to quit by itself; closing the window and SDL's quit event do,
    // and each is checked on its own.
    EXPECT_FALSE(window_->PumpEvents().quitRequested);
    inject_->WindowChange(InjectedWindowChange::Close);
    EXPECT_TRUE(window_->PumpEvents().quitRequested);
    inject_->Quit();
    EXPECT_TRUE(window_->PumpEvents().quitRequested);
}

TEST_F(SdlWindowTest, LosingFocusReleasesThePointerAndIsReported) {
    inject_->MouseButton(true, 100, 100);
    EXPECT_TRUE(window_->PumpEvents().pointerHeld);

    // The button is still down when focus goes. Without a forced release the pointer would stay
    // held if the button-up never reached this window.
    inject_->WindowChange(InjectedWindowChange::FocusLost);
    WindowEvents e = window_->PumpEvents();
    EXPECT_TRUE(e.focusLost);
    EXPECT_TRUE(e.inBackground);
    EXPECT_TRUE(e.pointerReleased);
    EXPECT_FALSE(e.pointerHeld);

    // The late button-up after the forced release changes nothing.
    inject_->MouseButton(false, 100, 100);
    inject_->WindowChange(InjectedWindowChange::Minimized);
    e = window_->PumpEvents();
    EXPECT_FALSE(e.pointerReleased);
    EXPECT_TRUE(e.minimized);

    // Both changes wait for the same pump, so one frame has to report the two of them.
    inject_->WindowChange(InjectedWindowChange::Restored);
    inject_->WindowChange(InjectedWindowChange::FocusGained);
    e = window_->PumpEvents();
    EXPECT_TRUE(e.restored);
    EXPECT_TRUE(e.focusGained);
    EXPECT_FALSE(e.inBackground);
}

TEST_F(SdlWindowTest, ResizingIsReportedWithTheNewDrawableSize) {
    window_->SetWindowSize({720, 720});
    const WindowEvents e = window_->PumpEvents();
    EXPECT_TRUE(e.resized);
    EXPECT_EQ(e.drawableSize, glm::ivec2(720, 720));
    // The flag belongs to the frame of the change and does not stay set.
    EXPECT_FALSE(window_->PumpEvents().resized);

    // Positions follow the new size.
    inject_->MouseButton(true, 0, 0);
    // The top row is now 720 - 0.5 = 719.5 from the bottom; the old height would have given 959.5.
    EXPECT_FLOAT_EQ(window_->PumpEvents().pointerPosition.y, 719.5f);
}

}  // namespace
}  // namespace dunk
