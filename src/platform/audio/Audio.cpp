/*
 * Records plays and passes them to an attached backend, keeping volume and hold state itself so
 * that both survive without one.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sound/AudioBackend.h"

namespace dunk {

int Audio::Play(const AudioClip& clip, const GameObject& source, float volume, bool loop) {
    if (!clip) return -1;
    if (recording_) {
        // Half the record goes at once, so the vector's storage is reused rather than grown or reallocated.
        if (plays_.size() >= 2 * kKeptPlays) {
            // At 2048 entries the oldest 1024 go and the new play makes 1025; `dropped_` grows by
            // 1024, so PlayCount() still counts them all.
            plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kKeptPlays));
            dropped_ += kKeptPlays;
        }
        plays_.push_back({clip->name, source.Name(), time_.GameSeconds(), loop});
    }
    // Checked after recording, so plays without a backend or while held are still listed, though
    // they get no voice and do not count as heard.
    if (!backend_ || held_) return -1;
    const int voice = backend_->Play(*clip, std::clamp(volume, 0.0f, 1.0f), loop);
    if (voice >= 0) {
        const auto found = heard_.find(clip->name);
        if (found != heard_.end()) {
            ++found->second;
        } else {
            heard_.emplace(clip->name, 1);
        }
    }
    return voice;
}

void Audio::Stop(int voice) {
    if (backend_ && voice >= 0) backend_->Stop(voice);
}

void Audio::SetGlobalVolume(float volume) {
    globalVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->SetMasterVolume(globalVolume_);
}

// A new backend is given the current volume and hold state, which may have changed while none was
// attached.
void Audio::SetBackend(AudioBackend* backend) {
    backend_ = backend;
    if (backend_) {
        backend_->SetMasterVolume(globalVolume_);
        backend_->SetPaused(held_);
    }
}

void Audio::SetHeld(bool held) {
    if (held_ == held) return;
    held_ = held;
    if (backend_) backend_->SetPaused(held_);
}

}  // namespace dunk
