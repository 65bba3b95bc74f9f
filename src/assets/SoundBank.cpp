#include "assets/SoundBank.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "assets/SynthSounds.h"
#include "platform/Log.h"
#include "platform/backend/AssetFiles.h"

namespace dunk {

namespace {

// Looked up once, on first use, where the backend keeps packaged files (beside the executable in a build
// tree, under share/ when installed, the page's packed data in the browser).
const std::string& VoiceFolder() {
    static const std::string folder = AssetFiles::Folder("voice").string();
    return folder;
}

using Maker = AudioClipData (*)();

struct SynthEntry {
    std::string_view name;
    Maker make;
    bool upFront;  // slow to synthesise: made by a loading screen rather than when a scene first asks
    float level;   // its place in the mix (AudioClipData::level)
};

// The mix. The beds (the crowd, the music) are set by their scenes' volumes, and the mixer turns them down
// by about 6 dB while effects sound. The effects stand over the ducked bed at about the bed's own level,
// so a busy stretch of play (a basket a second or so, a voice line on a streak) is hardly louder than the
// countdown (the bed alone) or the menu: they stay within a few dB of each other, and piles of effects
// seldom need the limiter. The bounce is the quietest: a ball knocks on the floor several times after
// every shot.
constexpr float kEffects = 0.5f;
constexpr float kBasket = 0.46f;
constexpr float kBounce = 0.12f;
constexpr float kCalls = 0.35f;  // horn and buzzer: the level's end, both at once and the loudest clips
constexpr float kVoiceLevel = 0.42f;

constexpr std::array<SynthEntry, 15> kSynth = {{
    {"bounce", MakeBounceSound, false, kBounce},
    {"rim", MakeRimSound, true, kEffects},
    {"net", MakeNetSound, false, kEffects},
    {"score", MakeScoreSound, true, kBasket},
    {"horn", MakeHornSound, true, kCalls},
    {"buzzer", MakeBuzzerSound, true, kCalls},
    {"cheer", MakeCheerSound, true, kEffects},
    {"boo", MakeBooSound, true, kEffects},
    {"applause", MakeApplauseSound, false, kEffects},
    {"extra_time", MakeExtraTimeSound, true, kEffects},
    {"tick", MakeTickSound, false, kEffects},
    {"bell", MakeBellSound, true, kEffects},
    {"music", MakeMusic, false, 1.0f},  // streamed: nothing to make ahead
    {"game_music", MakeGameMusic, false, 1.0f},
    {"crowd", MakeCrowdLoop, true, 1.0f},
}};

constexpr size_t kClipCount = kSynth.size() + kVoiceLineCount;

// One slot per clip; a slot is filled once, under the lock, and never changes after.
struct Bank {
    std::mutex mutex;
    std::array<AudioClip, kClipCount> clips;
    bool voiceFolderLogged = false;
};

Bank& TheBank() {
    static Bank bank;
    return bank;
}

std::string_view NameAt(size_t index) {
    if (index < kSynth.size()) return kSynth[index].name;
    return VoiceLineName(static_cast<VoiceLine>(index - kSynth.size()));
}

AudioClip ClipAt(size_t index, Log& log) {
    Bank& bank = TheBank();
    std::lock_guard<std::mutex> lock(bank.mutex);
    AudioClip& clip = bank.clips[index];
    if (!clip) {
        if (index >= kSynth.size() && !bank.voiceFolderLogged) {
            bank.voiceFolderLogged = true;
            log.Info(VoiceFolder().empty() ? std::string("No voice folder beside the program; tones stand in")
                                           : "Voice lines read from " + VoiceFolder());
        }
        AudioClipData data = index < kSynth.size()
                                 ? kSynth[index].make()
                                 : LoadVoiceLine(static_cast<VoiceLine>(index - kSynth.size()), VoiceFolder(), log);
        data.lasting = true;  // the bank keeps it for the rest of the process
        data.level = index < kSynth.size() ? kSynth[index].level : kVoiceLevel;
        clip = std::make_shared<const AudioClipData>(std::move(data));
    }
    return clip;
}

}  // namespace

AudioClip SoundBank::Get(std::string_view name, Log& log) {
    for (size_t i = 0; i < kClipCount; ++i) {
        if (NameAt(i) == name) return ClipAt(i, log);
    }
    log.Error("The sound bank has no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

AudioClip SoundBank::Voice(VoiceLine line, Log& log) { return ClipAt(kSynth.size() + static_cast<size_t>(line), log); }

std::vector<std::string_view> SoundBank::Names() {
    std::vector<std::string_view> names;
    for (size_t i = 0; i < kClipCount; ++i) names.push_back(NameAt(i));
    return names;
}

void SoundBank::MakeAll(Log& log) {
    for (size_t i = 0; i < kClipCount; ++i) ClipAt(i, log);
}

AudioClip SoundBank::MakeOne(size_t index, Log& log) { return index < kClipCount ? ClipAt(index, log) : nullptr; }

const std::vector<size_t>& SoundBank::MadeUpFront() {
    static const std::vector<size_t> indices = [] {
        std::vector<size_t> up;
        for (size_t i = 0; i < kSynth.size(); ++i) {
            if (kSynth[i].upFront) up.push_back(i);
        }
        return up;
    }();
    return indices;
}

const std::string& SoundBank::VoiceDirectory() { return VoiceFolder(); }

}  // namespace dunk
