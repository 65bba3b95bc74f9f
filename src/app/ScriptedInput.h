#pragma once
// Plays a loaded input script into the engine's input: before each frame, every event whose time the
// frame's unscaled time reaches. "at ball", "world" and "click" are resolved at that moment, against the
// scene as the previous frame left it. A click presses on the button's centre in one frame and releases
// in the next. An event that cannot be resolved (no waiting ball, no such button) is skipped with an
// error line naming its line of the file; the run goes on.
// Frame lines (a recording made on real frame times) set the length of each frame instead: NextFrame()
// hands them out in order.
#include <cstdint>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/core/Math.h"

namespace dunk {

class Engine;

class ScriptedInput {
public:
    ScriptedInput(std::vector<ScriptedEvent> events, std::string sourceName);

    // Feeds the events of the frame that will end at `frameEndUs` (unscaled microseconds).
    void Feed(Engine& engine, int64_t frameEndUs);
    bool Finished() const { return next_ >= events_.size() && !releasePending_; }

    // Whether the script sets the frame times; the start (unscaled microseconds) its first frame begins at.
    bool HasFrames() const { return !frames_.empty(); }
    int64_t FramesStartUs() const { return frames_.empty() ? 0 : frames_.front().timeUs - frames_.front().dtUs; }
    // The length of the next recorded frame in microseconds, or -1 when every one has been run.
    int64_t NextFrame() { return nextFrame_ < frames_.size() ? frames_[nextFrame_++].dtUs : -1; }
    int64_t PeekFrame() const { return nextFrame_ < frames_.size() ? frames_[nextFrame_].dtUs : -1; }

private:
    void Apply(Engine& engine, const ScriptedEvent& event);
    void Skip(Engine& engine, const ScriptedEvent& event, const char* why);

    std::vector<ScriptedEvent> events_;  // without the frames
    std::vector<ScriptedEvent> frames_;
    size_t nextFrame_ = 0;
    std::string sourceName_;
    size_t next_ = 0;
    bool releasePending_ = false;  // a click pressed in the last frame releases in this one
    int64_t otherFingers_ = 0;     // ids given to the script's other fingers
    Vec2 releaseAt_{0.0f};
};

}  // namespace dunk
