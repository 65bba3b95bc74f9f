#pragma once
// Writes small PCM WAV files for tests: a sine of the given pitch, or raw bytes for damaged files.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace dunk::testwav {

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A sine at `frequency` and half of full scale, `seconds` long, in the given PCM layout (8 or 16 bits).
inline std::vector<uint8_t> SineWav(int sampleRate, int channels, int bits, double seconds, double frequency) {
    const uint32_t frames = static_cast<uint32_t>(seconds * sampleRate);
    const uint32_t bytesPerSample = static_cast<uint32_t>(bits / 8);
    const uint32_t dataBytes = frames * channels * bytesPerSample;
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, static_cast<uint32_t>(sampleRate), 4);
    PutLe(out, sampleRate * channels * bytesPerSample, 4);
    PutLe(out, channels * bytesPerSample, 2);
    PutLe(out, static_cast<uint32_t>(bits), 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = 0.5 * std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                out.push_back(static_cast<uint8_t>(std::lround(128.0 + 127.0 * v)));
            } else {
                PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767.0 * v))), 2);
            }
        }
    }
    return out;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dunk::testwav
