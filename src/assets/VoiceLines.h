#pragma once
// The eight praise lines a basket may earn, in their fixed order. Seven are spoken by espeak-ng at build
// time (cmake/VoiceLines.cmake writes <name>.wav into a folder of the build); "Light applause" is an
// applause noise, not speech. Missing or damaged files fall back to a synthesised tone, so a build
// without espeak-ng, or a headless run, works the same apart from the sound.
#include <array>
#include <string>

#include "platform/sound/AudioClipData.h"

namespace dunk {

class Log;

enum class VoiceLine { GoodJob, HeyLookAtThat, Nice, LightApplause, OhYes, Ok, YeahILikeThisGame, YouGotIt };
inline constexpr int kVoiceLineCount = 8;

// The words as spoken ("Good job!").
const char* VoiceLineText(VoiceLine line);
// The clip's name and file stem ("good_job"); the file is <stem>.wav.
const char* VoiceLineName(VoiceLine line);

// Reads <directory>/<stem>.wav, or makes the fallback; an empty directory means "no recordings".
AudioClipData LoadVoiceLine(VoiceLine line, const std::string& directory, Log& log);
// All eight, in the order of VoiceLine.
std::array<AudioClip, kVoiceLineCount> LoadVoiceLines(const std::string& directory, Log& log);

}  // namespace dunk
