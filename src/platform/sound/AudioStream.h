#pragma once
// A sound made while it plays, for music too long to keep as samples: the mixer asks it for the next
// stretch of mono samples (full scale 1.0) in the audio callback, so Render must not allocate, lock or
// wait. A stream never ends of itself; it sounds until its voice is stopped.
#include <cstddef>
#include <functional>
#include <memory>

namespace dunk {

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Writes the next `count` samples over `out`.
    virtual void Render(float* out, size_t count) = 0;
};

// Makes a fresh stream, from its beginning, at the given sample rate (the device's). Called on the game's
// thread when the clip starts, never in the callback.
using AudioStreamMaker = std::function<std::unique_ptr<AudioStream>(int sampleRate)>;

}  // namespace dunk
