/*
 * Plays clips through the Audio service, remembering the voice of its own clip so that it can be
 * stopped; one-shots are not tracked.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"

namespace dunk {

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
    Service<Audio>().Play(oneShot, Object(), volume, false);
}

void AudioSource::Play() {
    Stop();
    voice_ = Service<Audio>().Play(clip, Object(), volume, loop);
    // Lets a looping clip count as playing even when no voice was given.
    playedLoop_ = loop && clip != nullptr;
}

void AudioSource::Stop() {
    Service<Audio>().Stop(voice_);
    voice_ = -1;
    playedLoop_ = false;
}

void AudioSource::OnEnabled() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisabled() {
    if (loop) Stop();
}

}  // namespace dunk
