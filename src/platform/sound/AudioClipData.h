#pragma once
// A sound clip: mono, signed 16-bit samples, or a stream made while it plays (long music). Shared
// read-only between the scene and the backends.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/AudioStream.h"

namespace dunk {

struct AudioClipData {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    // The samples stay where they are, unchanged, until the process ends (the sound bank's clips): a
    // sound device whose format they already have may play them in place instead of keeping a copy.
    bool lasting = false;
    // Set for a streamed clip, which has no samples: each play makes its own stream, which sounds until
    // stopped (so it is played as a loop).
    AudioStreamMaker stream;
    // The clip's place in the mix: a backend plays it at this share of the volume it is asked for, so the
    // balance between clips is set in one place (the sound bank) rather than at every play.
    float level = 1.0f;

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClip = std::shared_ptr<const AudioClipData>;

}  // namespace dunk
