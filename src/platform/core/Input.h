#pragma once
// One pointer (the first finger or the left mouse button) and the back key, as seen in the current frame.
// Positions are screen pixels with the origin at the bottom left. Backends, scripted input and tests feed
// it between frames; the Engine clears the per-frame flags at the end of each frame.
// Fingers that went down while the pointer was already held are reported as other presses (a thumb resting
// on the screen must not keep a second finger from playing): a component that wants one of them calls
// Follow, and from then on the pointer is that finger (held, moving and released with it) and the finger
// it replaces is no longer seen at all. The backend hears of the change through TakeFollowed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/core/Math.h"

namespace dunk {

// A finger as the backend names it while it is down.
struct TouchId {
    int64_t value = 0;
    bool operator==(const TouchId&) const = default;
};

// A finger other than the pointer's that went down before this frame.
struct TouchPress {
    TouchId id;
    Vec2 position{0.0f};
};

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

    static constexpr size_t kMaxOtherPresses = 8;
    size_t OtherPressCount() const { return suppressed_ ? 0 : otherPressCount_; }
    const TouchPress& OtherPress(size_t i) const { return otherPresses_[i]; }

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
    // Another finger went down (more than kMaxOtherPresses in one frame are dropped).
    void AddOtherPress(const TouchPress& press) {
        if (otherPressCount_ < kMaxOtherPresses) otherPresses_[otherPressCount_++] = press;
    }
    // The pointer becomes the finger of `press` (one of this frame's other presses): held where it went
    // down, with no press or release of its own, so nothing sees a tap where either finger is. A release
    // of the replaced finger in this frame is not seen after the call: it was not this finger's.
    void Follow(const TouchPress& press) {
        position_ = press.position;
        held_ = true;
        released_ = false;
        followed_ = press.id;
    }
    // The finger Follow chose since the last call, for the backend to go on reporting it as the pointer.
    std::optional<TouchId> TakeFollowed() {
        const std::optional<TouchId> id = followed_;
        followed_.reset();
        return id;
    }

    // For the rest of this frame nobody sees the pointer or the back key (an advert took them); the
    // pointer's own state goes on, so a press on the advert still ends with its release.
    void Suppress() { suppressed_ = true; }

    void EndFrame() {
        suppressed_ = false;
        pressed_ = false;
        released_ = false;
        back_ = false;
        otherPressCount_ = 0;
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
    std::array<TouchPress, kMaxOtherPresses> otherPresses_{};
    size_t otherPressCount_ = 0;
    std::optional<TouchId> followed_;
};

}  // namespace dunk
