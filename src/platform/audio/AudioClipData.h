#pragma once
// A sound clip as PCM: mono, signed 16-bit samples. Shared read-only between the scene and the backends.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dunk {

struct AudioClipData {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    // The samples stay where they are, unchanged, until the process ends (the sound bank's clips): a
    // sound device whose format they already have may play them in place instead of keeping a copy.
    bool lasting = false;

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClip = std::shared_ptr<const AudioClipData>;

}  // namespace dunk
