#pragma once
// What the window saw since the last pump, as plain values. The pointer is the left mouse button or the
// first finger, whichever went down first; its position is in drawable pixels with the origin at the
// bottom left (high-DPI aware). A frame reports at most one pointer transition: a press and release that
// arrive together are spread over consecutive frames, so a quick tap is never lost.
#include <glm/glm.hpp>

namespace dunk {

struct WindowEvents {
    bool pointerPressed = false;   // went down this frame
    bool pointerHeld = false;      // is down now
    bool pointerReleased = false;  // went up this frame
    glm::vec2 pointerPosition{0.0f};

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
