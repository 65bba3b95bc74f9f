#pragma once
// What the window saw since the last pump, as plain values. The pointer is the left mouse button or the
// first finger, whichever went down first; its position is in drawable pixels with the origin at the
// bottom left (high-DPI aware). A frame reports at most one pointer transition: a press and release that
// arrive together are spread over consecutive frames, so a quick tap is never lost. A frame with a
// transition has the pointer where it happened; the moves that came after it show in the next frame.
// Fingers that go down while the pointer is held are listed as other presses, once each; the window makes
// one of them the pointer when asked (SystemWindow::FollowFinger).
#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

namespace dunk {

struct FingerPress {
    int64_t fingerId = 0;
    glm::vec2 position{0.0f};  // where it went down, drawable pixels, origin bottom left
};

struct WindowEvents {
    static constexpr size_t kMaxFingerPresses = 8;

    bool pointerPressed = false;   // went down this frame
    bool pointerHeld = false;      // is down now
    bool pointerReleased = false;  // went up this frame
    glm::vec2 pointerPosition{0.0f};
    std::array<FingerPress, kMaxFingerPresses> fingerPresses{};  // other fingers down since the last pump
    size_t fingerPressCount = 0;

    bool backPressed = false;    // Escape, Backspace or the Android back key
    bool quitRequested = false;  // window closed or the system asked the program to quit

    bool focusLost = false;    // edges, this frame
    bool focusGained = false;
    bool minimized = false;
    bool restored = false;
    bool inBackground = false;  // state now: unfocused or minimised

    bool exposed = false;  // the system lost the window's picture: draw it again
    bool resized = false;  // the drawable changed size this frame
    glm::ivec2 drawableSize{0};
};

}  // namespace dunk
