#include "platform/backend/SoundDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include "platform/Log.h"
#include "platform/backend/Resample.h"
#include "platform/sound/VoiceMixer.h"

namespace dunk {

namespace {

// A cheap fingerprint of a clip's samples: length plus up to 64 evenly spread samples.
uint64_t Signature(const AudioClipData& clip) {
    uint64_t h = 1469598103934665603ull ^ clip.samples.size();
    const size_t n = clip.samples.size();
    const size_t step = std::max<size_t>(n / 64, 1);
    for (size_t i = 0; i < n; i += step) {
        h = (h ^ static_cast<uint16_t>(clip.samples[i])) * 1099511628211ull;
    }
    if (n > 0) h = (h ^ static_cast<uint16_t>(clip.samples[n - 1])) * 1099511628211ull;
    return h;
}

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA prints its own diagnostics to stderr while SDL probes for a device (eight lines on a machine with
// no sound card). The outcome is logged by us in one line, so its printer is replaced by a silent one.
// SDL loads the library at run time, so it is reached the same way; no ALSA at all means no noise either.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaDiagnostics() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsaError);
    // Kept open: the handler must stay installed for as long as SDL uses the library.
}
#else
void SilenceAlsaDiagnostics() {}
#endif

}  // namespace

SoundDevice::SoundDevice(Log& log, const SoundDeviceOptions& options) : log_(log), options_(options) {}

std::unique_ptr<SoundDevice> SoundDevice::Open(Log& log, const SoundDeviceOptions& options) {
    std::unique_ptr<SoundDevice> audio(new SoundDevice(log, options));
    if (!audio->Start()) return nullptr;
    return audio;
}

bool SoundDevice::Start() {
    options_.channels = std::clamp(options_.channels, 1, VoiceMixer::kMaxVoices);
    SilenceAlsaDiagnostics();
    SDL_AudioSpec have{};
    auto openDevice = [this, &have]() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        want.freq = options_.frequency;
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(std::clamp(options_.outputChannels, 1, 8));
        want.samples = static_cast<Uint16>(std::clamp(options_.bufferFrames, 64, 32768));
        want.callback = &SoundDevice::Fill;
        want.userdata = this;
        // The device's own rate and speaker count are taken as they come; the format is always ours.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    if (!options_.driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options_.driver.c_str(), SDL_HINT_OVERRIDE);
    const bool opened = openDevice();
    if (!options_.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
        const std::string reason = SDL_GetError();
        // The game must run without sound hardware (servers, CI): the dummy driver consumes the mix.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool dummyOpened = openDevice();
        // Only this opening is forced; a later SoundDevice tries the real device again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!dummyOpened) {
            log_.Error("Sound is off: no audio device (" + reason + ") and the dummy driver failed too (" +
                       SDL_GetError() + ")");
            return false;
        }
        silentFallback_ = true;
        log_.Info("No sound device (" + reason + "); the game runs silently on the dummy audio driver");
    }
    audioStarted_ = true;
    deviceFrequency_ = have.freq;
    deviceFormat_ = have.format;
    deviceChannels_ = have.channels;

    // The device starts paused and its callback mixes nothing until the mixer is there and hooked.
    mixer_ = std::make_unique<VoiceMixer>(deviceFrequency_, deviceChannels_, options_.channels);
    mixer_->SetMasterVolume(masterVolume_);
    if (deviceFormat_ == AUDIO_S16SYS && deviceChannels_ == mixer_->OutputChannels()) {
        hooked_ = true;
    } else {
        log_.Error("The sound device gave a format the mixer does not write (" + std::to_string(deviceFormat_) + ", " +
                   std::to_string(deviceChannels_) + " channels); the game runs silently");
    }
    SDL_PauseAudioDevice(device_, 0);
    log_.Info("Audio: " + DriverName() + " driver, " + std::to_string(deviceFrequency_) + " Hz, " +
              std::to_string(deviceChannels_) + " output channels");
    return true;
}

SoundDevice::~SoundDevice() {
    if (!audioStarted_) return;
    // Closing waits for a callback under way to finish; none runs after it.
    SDL_CloseAudioDevice(device_);
    for (auto& [key, entry] : chunks_) Release(entry);
    chunks_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SoundDevice::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "no";
}

void SoundDevice::Release(Converted& entry) {
    // No voice may go on reading the samples once they are freed.
    if (entry.data != nullptr && mixer_) mixer_->StopUsing(entry.data, entry.frames);
    entry.data = nullptr;
    entry.frames = 0;
    cachedBytes_ -= std::min(cachedBytes_, entry.owned.size() * sizeof(int16_t));
    entry.owned = {};
}

bool SoundDevice::Convert(const AudioClipData& clip, Converted& out) {
    if (clip.samples.empty() || clip.sampleRate <= 0) {
        log_.Error("Sound clip \"" + clip.name + "\" is empty or has no sample rate; it stays silent");
        return false;
    }
    if (clip.sampleRate == deviceFrequency_ && clip.lasting) {
        // Played in place: the mixer only reads the samples, and the clip keeps them for the whole run.
        out.data = clip.samples.data();
        out.frames = clip.samples.size();
        return true;
    }
    if (clip.sampleRate == deviceFrequency_) {
        out.owned = clip.samples;
    } else if (!ResampleMono16(clip.samples, clip.sampleRate, deviceFrequency_, out.owned)) {
        log_.Error("Sound clip \"" + clip.name + "\" cannot be resampled: " + SDL_GetError());
        return false;
    }
    if (out.owned.empty()) {
        log_.Error("Sound clip \"" + clip.name + "\" converted to nothing; it stays silent");
        return false;
    }
    out.owned.shrink_to_fit();
    out.data = out.owned.data();
    out.frames = out.owned.size();
    cachedBytes_ += out.owned.size() * sizeof(int16_t);
    return true;
}

SoundDevice::Converted* SoundDevice::EntryFor(const AudioClipData& clip) {
    const uint64_t signature = Signature(clip);
    Converted& entry = chunks_[&clip];
    const bool same = entry.signature == signature && entry.sampleCount == clip.samples.size() &&
                      entry.sampleRate == clip.sampleRate && entry.name == clip.name;
    entry.lastUsed = ++useCounter_;
    if (same) return entry.data != nullptr ? &entry : nullptr;

    Release(entry);
    entry.name = clip.name;
    entry.sampleRate = clip.sampleRate;
    entry.sampleCount = clip.samples.size();
    entry.signature = signature;
    // A failed conversion stays in the table with no samples, so it is logged once, not on every play.
    if (!Convert(clip, entry)) return nullptr;
    TrimCache();
    return &entry;
}

void SoundDevice::TrimCache() {
    while (cachedBytes_ > options_.cacheBytes && chunks_.size() > 1) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            if (it->second.owned.empty() || it->second.lastUsed == useCounter_) continue;
            if (oldest == chunks_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        }
        if (oldest == chunks_.end()) return;
        Release(oldest->second);
        chunks_.erase(oldest);
    }
}

void SoundDevice::Preload(const AudioClipData& clip) {
    if (!clip.stream) EntryFor(clip);
}

int SoundDevice::Play(const AudioClipData& clip, float volume, bool loop) {
    volume *= std::clamp(clip.level, 0.0f, 1.0f);
    if (clip.stream) {
        std::unique_ptr<AudioStream> stream = clip.stream(deviceFrequency_);
        if (!stream) return -1;
        return mixer_->Play(std::move(stream), volume);
    }
    const Converted* entry = EntryFor(clip);
    if (entry == nullptr) return -1;
    return mixer_->Play(entry->data, entry->frames, volume, loop);
}

void SoundDevice::Stop(int voice) { mixer_->Stop(voice); }

void SoundDevice::StopAll() { mixer_->StopAll(); }

void SoundDevice::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mixer_->SetMasterVolume(masterVolume_);
}

void SoundDevice::Fill(void* self, uint8_t* stream, int bytes) {
    auto& audio = *static_cast<SoundDevice*>(self);
    if (bytes <= 0) return;
    // SDL hands the buffer over as it was: silence unless the mixer writes it.
    std::fill(stream, stream + bytes, uint8_t{0});
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(audio.deviceChannels_);
    if (!audio.hooked_ || frameBytes == 0) return;
    audio.mixer_->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / frameBytes);
}

void SoundDevice::SetPaused(bool paused) { mixer_->SetPaused(paused); }

int SoundDevice::PlayingChannels() const { return mixer_->Playing(); }

}  // namespace dunk
