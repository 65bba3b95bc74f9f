/*
 * Turns contact and trigger callbacks into one-shot sounds by comparing the other object's exact
 * name, so renaming a scene object silences it.
 */
#include "shooting/BallSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace dunk {

void BallSounds::OnContact(GameObject& other) {
    const std::string& name = other.Name();
    if (name == "FloorPhysic" || name == "FrontWall") {
        PlayOnce(ballHit1);
    } else if (name == "RingPhisical" || name == "DefenseBasket") {
        PlayOnce(ringHit02);
    }
}

void BallSounds::OnTriggerEnter(GameObject& other) {
    if (other.Name() == "BottomScoreCountMarker") PlayOnce(grid02);
}

void BallSounds::PlayOnce(const AudioClip& clip) {
    // Looked up on each call; without an AudioSource the ball stays silent.
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace dunk
