#pragma once
// Where sounds really go. The headless engine has none; the windowed game plugs in the mixer.
#include "platform/sound/AudioClipData.h"

namespace dunk {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a one-shot (or, with loop, a clip that repeats until StopLoop with the returned voice).
    virtual int Play(const AudioClipData& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Paused: every voice stands still where it is, until resumed.
    virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace dunk
