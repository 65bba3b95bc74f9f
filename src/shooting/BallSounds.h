#pragma once
// A ball's contact sounds, played once on its own audio source by the name of what it touches: the floor
// and the front wall thud (`ballHit1`), the ring and the backboard clank (`ringHit02`), and dropping into
// the net below the ring swishes (`grid02`). Clips are set in the ball template.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sound/AudioClipData.h"

namespace dunk {

class AudioSource;

class BallSounds : public ComponentOf<BallSounds> {
public:
    AudioClip ballHit1;   // "FloorPhysic", "FrontWall"
    AudioClip ringHit02;  // "RingPhisical", "DefenseBasket"
    AudioClip grid02;     // entering "BottomScoreCountMarker"

    void OnContact(GameObject& other) override;
    void OnTriggerEnter(GameObject& other) override;

    static void Describe(TypeBuilder<BallSounds>& t) { t.Name("BallSounds"); }

private:
    void PlayOnce(const AudioClip& clip);
};

}  // namespace dunk
