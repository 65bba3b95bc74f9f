#pragma once
// One pointer (the first finger or the left mouse button) and the back key, as seen in the current frame.
// Positions are screen pixels with the origin at the bottom left. Backends, scripted input and tests feed
// it between frames; the Engine clears the per-frame flags at the end of each frame.
#include "platform/core/Math.h"

namespace dunk {

class Input {
public:
    bool PointerPressed() const { return pressed_ && !suppressed_; }    // went down in this frame
    bool PointerHeld() const { return held_ && !suppressed_; }          // is down now
    bool PointerReleased() const { return released_ && !suppressed_; }  // went up in this frame
    Vec2 PointerPosition() const { return position_; }
    // Where the pointer went down and up in this frame: a press and a release (and moves between them) can
    // all arrive between two frames, and a button must see where each happened, not only where it ended.
    Vec2 PressPosition() const { return pressed_ ? pressPosition_ : position_; }
    Vec2 ReleasePosition() const { return released_ ? releasePosition_ : position_; }
    bool BackPressed() const { return back_ && !suppressed_; }

    void PointerDown(Vec2 position) {
        position_ = position;
        if (!held_ && !pressed_) {
            pressed_ = true;
            pressPosition_ = position;
        }
        held_ = true;
    }
    void PointerMove(Vec2 position) { position_ = position; }
    void PointerUp(Vec2 position) {
        position_ = position;
        if (held_) {
            released_ = true;
            releasePosition_ = position;
        }
        held_ = false;
    }
    void BackKey() { back_ = true; }

    // For the rest of this frame nobody sees the pointer or the back key (an advert took them); the
    // pointer's own state goes on, so a press on the advert still ends with its release.
    void Suppress() { suppressed_ = true; }

    void EndFrame() {
        suppressed_ = false;
        pressed_ = false;
        released_ = false;
        back_ = false;
    }

private:
    Vec2 position_{0.0f};
    Vec2 pressPosition_{0.0f};
    Vec2 releasePosition_{0.0f};
    bool pressed_ = false;
    bool held_ = false;
    bool released_ = false;
    bool back_ = false;
    bool suppressed_ = false;
};

}  // namespace dunk
