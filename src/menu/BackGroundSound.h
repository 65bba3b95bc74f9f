#pragma once
// Starts a scene's background music 2.5 seconds of game time after the component's first frame, once,
// by switching its audio source on (the source plays its clip when switched on).
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace dunk {

class BackGroundSound : public ComponentOf<BackGroundSound> {
public:
    static constexpr float kDelaySeconds = 2.5f;

    Handle<AudioSource> audioSource;  // set in the scene, switched off there

    void Update() override {
        if (isInitCompl) return;
        Schedule("PlaySound", kDelaySeconds);
        isInitCompl = true;
    }

private:
    void PlaySound() {
        if (AudioSource* source = audioSource.Get()) source->SetEnabled(true);
    }
    bool isInitCompl = false;

public:
    static constexpr OperationEntry<BackGroundSound> kOperations[] = {
        {"PlaySound", &BackGroundSound::PlaySound},
    };
    static void Describe(TypeBuilder<BackGroundSound>& t) { t.Name("BackGroundSound"); }
};

}  // namespace dunk
