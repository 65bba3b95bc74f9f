#include "platform/backend/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include "platform/Log.h"
#include "platform/backend/Resample.h"

namespace dunk {

namespace {

constexpr int kOneShotGroup = 1;
constexpr int kLoopGroup = 2;
constexpr int kMaxChannels = 64;  // voice = serial * kMaxChannels + channel
constexpr int kSerialWrap = 1 << 24;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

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

MixerAudio::MixerAudio(Log& log, const MixerAudioOptions& options) : log_(log), options_(options) {}

std::unique_ptr<MixerAudio> MixerAudio::Open(Log& log, const MixerAudioOptions& options) {
    std::unique_ptr<MixerAudio> audio(new MixerAudio(log, options));
    if (!audio->Start()) return nullptr;
    return audio;
}

bool MixerAudio::Start() {
    options_.channels = std::clamp(options_.channels, 1, kMaxChannels);
    SilenceAlsaDiagnostics();
    auto openDevice = [this]() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(options_.frequency, AUDIO_S16SYS, std::clamp(options_.outputChannels, 1, 8), options_.bufferFrames) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    if (!options_.driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options_.driver.c_str(), SDL_HINT_OVERRIDE);
    const bool opened = openDevice();
    if (!options_.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
        const std::string reason = Mix_GetError();
        // The game must run without sound hardware (servers, CI): the dummy driver consumes the mix.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool dummyOpened = openDevice();
        // Only this opening is forced; a later MixerAudio tries the real device again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!dummyOpened) {
            log_.Error("Sound is off: no audio device (" + reason + ") and the dummy driver failed too (" +
                       Mix_GetError() + ")");
            return false;
        }
        silentFallback_ = true;
        log_.Info("No sound device (" + reason + "); the game runs silently on the dummy audio driver");
    }
    audioStarted_ = true;

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceFrequency_ = frequency;
    deviceFormat_ = format;
    deviceChannels_ = channels;

    Mix_AllocateChannels(options_.channels);
    Mix_GroupChannels(0, options_.channels - 1, kOneShotGroup);
    channelSerial_.assign(static_cast<size_t>(options_.channels), 0);
    Mix_MasterVolume(MixerVolume(kHeadroom));
    if (deviceFormat_ == AUDIO_S16SYS) {
        MixLimiterOptions limits;
        limits.makeupGain = 1.0f / kHeadroom;  // one clip alone plays at its own level
        limiter_ = MixLimiter(deviceFrequency_, deviceChannels_, limits);
        limiting_ = true;
        Mix_SetPostMix(&MixerAudio::PostMix, this);
    } else {
        log_.Info("The sound device's format has no limiter here; clips play at their headroom level");
    }
    log_.Info("Audio: " + DriverName() + " driver, " + std::to_string(deviceFrequency_) + " Hz, " +
              std::to_string(deviceChannels_) + " output channels");
    return true;
}

MixerAudio::~MixerAudio() {
    if (!audioStarted_) return;
    if (limiting_) Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks_) Release(entry);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "no";
}

void MixerAudio::Release(Converted& entry) {
    // Mix_FreeChunk halts the channels still playing it; the bytes were only borrowed by the chunk.
    if (entry.chunk != nullptr) Mix_FreeChunk(entry.chunk);
    entry.chunk = nullptr;
    cachedBytes_ -= std::min(cachedBytes_, entry.bytes.size());
    entry.bytes = {};
}

bool MixerAudio::Convert(const AudioClipData& clip, Converted& out) {
    if (clip.samples.empty() || clip.sampleRate <= 0) {
        log_.Error("Sound clip \"" + clip.name + "\" is empty or has no sample rate; it stays silent");
        return false;
    }
    // The rate first (keeping the tail), then channels and format, which loses nothing. Each step is
    // skipped where the clip already has the device's rate or format: the copies of a long loop would
    // otherwise stay in the freed heap for the rest of the run.
    std::vector<int16_t> resampled;
    const bool sameRate = clip.sampleRate == deviceFrequency_;
    if (!sameRate && !ResampleMono16(clip.samples, clip.sampleRate, deviceFrequency_, resampled)) {
        log_.Error("Sound clip \"" + clip.name + "\" cannot be resampled: " + SDL_GetError());
        return false;
    }
    const std::vector<int16_t>& mono = sameRate ? clip.samples : resampled;
    const bool deviceFormat = deviceFormat_ == AUDIO_S16SYS && deviceChannels_ == 1;
    if (deviceFormat && sameRate && clip.lasting) {
        // Played in place: the chunk borrows the clip's samples (SDL_mixer only reads them) and frees none.
        out.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip.samples.data())),
                                      static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
        if (out.chunk == nullptr) log_.Error("Sound clip \"" + clip.name + "\" could not be loaded: " + Mix_GetError());
        return out.chunk != nullptr;
    }
    if (deviceFormat) {
        out.bytes.resize(mono.size() * sizeof(int16_t));
        std::copy_n(reinterpret_cast<const uint8_t*>(mono.data()), out.bytes.size(), out.bytes.data());
    } else {
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, deviceFrequency_, deviceFormat_,
                                                     static_cast<Uint8>(deviceChannels_), deviceFrequency_);
        if (stream == nullptr) {
            log_.Error("Sound clip \"" + clip.name + "\" cannot be converted: " + SDL_GetError());
            return false;
        }
        SDL_AudioStreamPut(stream, mono.data(), static_cast<int>(mono.size() * sizeof(int16_t)));
        SDL_AudioStreamFlush(stream);
        out.bytes.resize(static_cast<size_t>(std::max(SDL_AudioStreamAvailable(stream), 0)));
        const int got = out.bytes.empty() ? 0 : SDL_AudioStreamGet(stream, out.bytes.data(), static_cast<int>(out.bytes.size()));
        SDL_FreeAudioStream(stream);
        out.bytes.resize(static_cast<size_t>(std::max(got, 0)));
    }
    if (out.bytes.empty()) {
        log_.Error("Sound clip \"" + clip.name + "\" converted to nothing; it stays silent");
        return false;
    }
    out.chunk = Mix_QuickLoad_RAW(out.bytes.data(), static_cast<Uint32>(out.bytes.size()));
    if (out.chunk == nullptr) {
        log_.Error("Sound clip \"" + clip.name + "\" could not be loaded: " + Mix_GetError());
        out.bytes = {};
        return false;
    }
    cachedBytes_ += out.bytes.size();
    return true;
}

Mix_Chunk* MixerAudio::ChunkFor(const AudioClipData& clip) {
    const uint64_t signature = Signature(clip);
    Converted& entry = chunks_[&clip];
    const bool same = entry.signature == signature && entry.sampleCount == clip.samples.size() &&
                      entry.sampleRate == clip.sampleRate && entry.name == clip.name;
    entry.lastUsed = ++useCounter_;
    if (same) return entry.chunk;

    Release(entry);
    entry.name = clip.name;
    entry.sampleRate = clip.sampleRate;
    entry.sampleCount = clip.samples.size();
    entry.signature = signature;
    // A failed conversion stays in the table with no chunk, so it is logged once, not on every play.
    if (!Convert(clip, entry)) return nullptr;
    TrimCache();
    return entry.chunk;
}

void MixerAudio::TrimCache() {
    while (cachedBytes_ > options_.cacheBytes && chunks_.size() > 1) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            if (it->second.chunk == nullptr || it->second.lastUsed == useCounter_) continue;
            if (oldest == chunks_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        }
        if (oldest == chunks_.end()) return;
        Release(oldest->second);
        chunks_.erase(oldest);
    }
}

void MixerAudio::Preload(const AudioClipData& clip) { ChunkFor(clip); }

int MixerAudio::Play(const AudioClipData& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) return -1;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kOneShotGroup);
        if (channel < 0) return -1;  // every channel holds a loop
        Mix_HaltChannel(channel);
    }
    // The volume is set before the channel starts so no buffer mixes at the previous level.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log_.Error("Sound clip \"" + clip.name + "\" did not play: " + Mix_GetError());
        return -1;
    }
    Mix_GroupChannel(channel, loop ? kLoopGroup : kOneShotGroup);
    int& serial = channelSerial_[static_cast<size_t>(channel)];
    serial = (serial + 1) % kSerialWrap;
    return serial * kMaxChannels + channel;
}

void MixerAudio::Stop(int voice) {
    if (voice < 0) return;
    const int channel = voice % kMaxChannels;
    if (channel >= static_cast<int>(channelSerial_.size()) || channelSerial_[channel] != voice / kMaxChannels) return;
    Mix_HaltChannel(channel);
    Mix_GroupChannel(channel, kOneShotGroup);
}

void MixerAudio::StopAll() {
    Mix_HaltChannel(-1);
    Mix_GroupChannels(0, options_.channels - 1, kOneShotGroup);
}

void MixerAudio::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_MasterVolume(MixerVolume(masterVolume_ * kHeadroom));
}

void MixerAudio::PostMix(void* self, uint8_t* stream, int bytes) {
    if (bytes <= 0) return;
    static_cast<MixerAudio*>(self)->limiter_.Process(reinterpret_cast<int16_t*>(stream),
                                                     static_cast<size_t>(bytes) / sizeof(int16_t));
}

void MixerAudio::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

int MixerAudio::PlayingChannels() const { return Mix_Playing(-1); }

}  // namespace dunk
