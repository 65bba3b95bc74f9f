#pragma once
// Reading a WAV file into a clip: any format SDL understands, converted to mono 16-bit at 44100 Hz.
#include <string>

#include "platform/sound/AudioClipData.h"

namespace dunk {

enum class WavStatus { Ok, Missing, Damaged };

// On Ok, `out.samples` and `out.sampleRate` hold the sound (its name is left as it was). Otherwise `why`
// says what went wrong and `out` is left untouched.
WavStatus ReadWavFile(const std::string& path, AudioClipData& out, std::string& why);

}  // namespace dunk
