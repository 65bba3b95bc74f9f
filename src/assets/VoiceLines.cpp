/*
 * Turns praise lines into clips, from a recording where one can be read and from synthesis
 * otherwise. The enum value indexes one table for both text and name, and the name serves as clip
 * name, file stem and log label. A missing or damaged file is logged and does not stop the
 * loading: a tone takes its place.
 */
#include "assets/VoiceLines.h"

#include <memory>

#include "assets/SynthSounds.h"
#include "platform/Log.h"
#include "platform/backend/WavFile.h"

namespace dunk {

namespace {

struct LineInfo {
    const char* text;
    const char* name;
};

// Rows are found by the enum's value, so they must keep the order of VoiceLine; a swapped row
// still compiles but plays the wrong file.
constexpr LineInfo kLines[kVoiceLineCount] = {
    {"Good job!", "good_job"},
    {"Hey, look at that!", "hey_look_at_that"},
    {"Nice!", "nice"},
    {"Light applause", "light_applause"},
    {"Oh yes!", "oh_yes"},
    {"OK!", "ok"},
    {"Yeah, I like this game!", "yeah_i_like_this_game"},
    {"You got it!", "you_got_it"},
};

int Index(VoiceLine line) { return static_cast<int>(line); }

}  // namespace

const char* VoiceLineText(VoiceLine line) { return kLines[Index(line)].text; }
const char* VoiceLineName(VoiceLine line) { return kLines[Index(line)].name; }

AudioClipData LoadVoiceLine(VoiceLine line, const std::string& directory, Log& log) {
    const char* name = VoiceLineName(line);
    // Decided before the directory is looked at, so a light_applause.wav there is not read.
    if (line == VoiceLine::LightApplause) {
        AudioClipData clip = MakeApplauseSound();
        clip.name = name;
        return clip;
    }
    if (!directory.empty()) {
        const std::string path = directory + "/" + name + ".wav";
        AudioClipData clip;
        clip.name = name;
        std::string why;
        switch (ReadWavFile(path, clip, why)) {
            case WavStatus::Ok:
                return clip;
            case WavStatus::Missing:
                log.Info(std::string("Voice line \"") + name + "\" has no recording (" + why + "); a tone stands in");
                break;
            case WavStatus::Damaged:
                log.Error(std::string("Voice line \"") + name + "\" is unusable: " + why + "; a tone stands in");
                break;
        }
    }
    // The index doubles as the pitch variant: Ok, the sixth line, passes 5.
    return MakeVoiceFallbackTone(name, Index(line));
}

std::array<AudioClip, kVoiceLineCount> LoadVoiceLines(const std::string& directory, Log& log) {
    std::array<AudioClip, kVoiceLineCount> clips;
    for (int i = 0; i < kVoiceLineCount; ++i) {
        clips[i] = std::make_shared<const AudioClipData>(LoadVoiceLine(static_cast<VoiceLine>(i), directory, log));
    }
    return clips;
}

}  // namespace dunk
