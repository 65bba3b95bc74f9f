#pragma once
// An object's sound emitter: one-shot clips, and its own clip, which starts when the source is switched on
// if playOnEnable is set (background music).
#include "platform/core/Component.h"
#include "platform/sound/AudioClipData.h"

namespace dunk {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioClip clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnEnable = false;

    void PlayOneShot(const AudioClip& oneShot);
    void Play();
    void Stop();
    bool Playing() const { return voice_ >= 0 || playedLoop_; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    int voice_ = -1;
    bool playedLoop_ = false;
};

}  // namespace dunk
