/*
 * Turns a WAV file on disk into mono 16-bit samples at one fixed rate, so its callers get the same
 * format whatever the file holds. The data passes from SDL's loader through an SDL audio stream,
 * which changes sample format and channel count, and then through ResampleMono16, which changes
 * the rate. A failure at any step fills why and returns early; out is written only on success.
 */
#include "platform/backend/WavFile.h"

#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/backend/Resample.h"

namespace dunk {

namespace {

constexpr int kClipRate = 44100;
constexpr Uint32 kMaxWavBytes = 64u * 1024u * 1024u;  // voice lines are small; refuse anything absurd

}  // namespace

WavStatus ReadWavFile(const std::string& path, AudioClipData& out, std::string& why) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        why = "cannot open " + path + " (" + SDL_GetError() + ")";
        return WavStatus::Missing;
    }
    const Sint64 size = SDL_RWsize(file);
    // SDL_RWsize gives a negative number when it cannot tell the size, so that case ends here
    // together with empty files.
    if (size <= 0 || size > static_cast<Sint64>(kMaxWavBytes)) {
        SDL_RWclose(file);
        why = path + " has an unusable size (" + std::to_string(size) + " bytes)";
        return WavStatus::Damaged;
    }
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands file over to SDL, which closes it on failure too, so no path below may close it
    // again.
    if (SDL_LoadWAV_RW(file, 1, &format, &buffer, &length) == nullptr) {
        why = path + " is not a readable WAV file (" + SDL_GetError() + ")";
        return WavStatus::Damaged;
    }
    // First to mono 16-bit at the file's own rate (exact), then to 44100 Hz keeping the whole tail.
    SDL_AudioStream* stream = SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_S16SYS, 1, format.freq);
    if (stream == nullptr) {
        SDL_FreeWAV(buffer);
        why = path + " has a sample format that cannot be converted (" + SDL_GetError() + ")";
        return WavStatus::Damaged;
    }
    const bool put = SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0;
    SDL_FreeWAV(buffer);
    // Without the flush, the stream may hold back its last samples and the clip would lose its
    // end.
    SDL_AudioStreamFlush(stream);
    const int available = SDL_AudioStreamAvailable(stream);
    // Available counts bytes: 44100 bytes make 22050 samples.
    std::vector<int16_t> mono(static_cast<size_t>(available > 0 ? available : 0) / sizeof(int16_t));
    const int got = mono.empty() ? 0 : SDL_AudioStreamGet(stream, mono.data(), static_cast<int>(mono.size() * sizeof(int16_t)));
    SDL_FreeAudioStream(stream);
    if (!put || got <= 0) {
        why = path + " holds no sound";
        return WavStatus::Damaged;
    }
    mono.resize(static_cast<size_t>(got) / sizeof(int16_t));
    std::vector<int16_t> samples;
    if (!ResampleMono16(mono, format.freq, kClipRate, samples) || samples.empty()) {
        why = path + " cannot be resampled from " + std::to_string(format.freq) + " Hz";
        return WavStatus::Damaged;
    }
    out.sampleRate = kClipRate;
    out.samples = std::move(samples);
    return WavStatus::Ok;
}

}  // namespace dunk
