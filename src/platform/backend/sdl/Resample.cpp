#include "platform/backend/Resample.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace dunk {

bool ResampleMono16(const std::vector<int16_t>& in, int fromRate, int toRate, std::vector<int16_t>& out) {
    out.clear();
    if (fromRate <= 0 || toRate <= 0) return false;
    if (fromRate == toRate) {
        out = in;
        return true;
    }
    const size_t expected =
        static_cast<size_t>(std::llround(static_cast<double>(in.size()) * toRate / static_cast<double>(fromRate)));
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, fromRate, AUDIO_S16SYS, 1, toRate);
    if (stream == nullptr) return false;
    // The resampler holds back a filter's length of samples even when flushed; trailing silence pushes
    // the real tail through, and the output is cut back to the exact length afterwards.
    std::vector<int16_t> padded(in);
    padded.resize(in.size() + static_cast<size_t>(fromRate / 10) + 64, 0);
    bool ok = SDL_AudioStreamPut(stream, padded.data(), static_cast<int>(padded.size() * sizeof(int16_t))) == 0;
    ok = ok && SDL_AudioStreamFlush(stream) == 0;
    const int available = ok ? SDL_AudioStreamAvailable(stream) : 0;
    out.resize(static_cast<size_t>(std::max(available, 0)) / sizeof(int16_t));
    const int got = out.empty() ? 0 : SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(int16_t)));
    SDL_FreeAudioStream(stream);
    out.resize(static_cast<size_t>(std::max(got, 0)) / sizeof(int16_t));
    out.resize(expected, 0);
    return ok;
}

}  // namespace dunk
