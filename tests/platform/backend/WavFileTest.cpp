/*
 * Checks the WAV reader by writing generated files to a scratch folder and reading them back as
 * clips. Good files in several rates, channel counts and sample widths must come out as 44100 Hz
 * clips with the same pitch, length and loudness, judged by measuring the samples and not by
 * comparing them one by one. Missing and damaged files must give different statuses, a reason in
 * words, and a clip that still holds what it held before.
 */
#include "platform/backend/WavFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/audio/TestWav.h"

namespace dunk {
namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test processes running side by side out of each other's
// files.
class WavFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("dunk_wav_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Power at `frequency` relative to the signal's total energy (1 for a pure tone of that pitch).
double ShareAt(const std::vector<int16_t>& samples, double frequency, int rate) {
    // Correlates the signal with a cosine and a sine, so the tone's phase does not matter.
    double re = 0.0, im = 0.0, energy = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double s = samples[i] / 32768.0;
        const double a = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
        re += s * std::cos(a);
        im += s * std::sin(a);
        energy += s * s;
    }
    // For a sine of amplitude A over N samples, re² + im² is about (A·N/2)² and energy about
    // A²·N/2, so the factor 2 / (N · energy) brings a pure tone to 1. Silence and an empty clip
    // give 0 instead of a division by zero.
    return energy > 0.0 ? 2.0 * (re * re + im * im) / (static_cast<double>(samples.size()) * energy) : 0.0;
}

// Needs from < to <= samples.size(); an equal pair would divide by zero.
double Rms(const std::vector<int16_t>& samples, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST_F(WavFileTest, AnyPcmLayoutBecomesMono16BitAt44100) {
    struct Case {
        int rate, channels, bits;
    };
    // Covers rates below, equal to and above the target, along with stereo and 8-bit sources.
    const Case cases[] = {{22050, 1, 16}, {44100, 1, 16}, {48000, 2, 16}, {11025, 2, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " + std::to_string(c.bits) + " bit");
        const std::string path = Path("tone.wav");
        testwav::WriteFile(path, testwav::SineWav(c.rate, c.channels, c.bits, 0.5, 300.0));
        AudioClipData clip;
        clip.name = "kept";
        std::string why;
        ASSERT_EQ(ReadWavFile(path, clip, why), WavStatus::Ok) << why;
        EXPECT_EQ(clip.name, "kept");
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_NEAR(clip.Seconds(), 0.5f, 0.01f);
        EXPECT_GT(ShareAt(clip.samples, 300.0, 44100), 0.9);
        int peak = 0;
        for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_NEAR(peak, 16384, 1200);  // half scale, whatever the source's sample width
        // The steady tone runs to the very end: resampling must not swallow the tail.
        const size_t tail = 441;
        // 441 samples are 10 ms, or three whole periods of 300 Hz (147 samples each), so both
        // stretches give the same level wherever in the wave they start.
        const double end = Rms(clip.samples, clip.samples.size() - tail, clip.samples.size());
        const double middle = Rms(clip.samples, clip.samples.size() / 2, clip.samples.size() / 2 + tail);
        EXPECT_GT(end, 0.8 * middle);
    }
}

TEST_F(WavFileTest, MissingAndDamagedFilesAreToldApartAndLeaveTheClipAlone) {
    AudioClipData clip;
    clip.samples = {1, 2, 3};
    std::string why;
    EXPECT_EQ(ReadWavFile(Path("absent.wav"), clip, why), WavStatus::Missing);
    EXPECT_NE(why.find("absent.wav"), std::string::npos);

    std::vector<uint8_t> truncated = testwav::SineWav(22050, 1, 16, 0.2, 440.0);
    // Shorter than the 44 bytes of a plain PCM header, so no sample data is left.
    truncated.resize(30);
    const std::vector<std::vector<uint8_t>> damaged = {
        {},                                           // empty
        {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'},  // not RIFF
        truncated,                                    // header cut short
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        testwav::WriteFile(Path("bad.wav"), damaged[i]);
        // Text left from the round before would let the check for a reason pass by itself.
        why.clear();
        EXPECT_EQ(ReadWavFile(Path("bad.wav"), clip, why), WavStatus::Damaged);
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(clip.samples, (std::vector<int16_t>{1, 2, 3}));
    }
}

}  // namespace
}  // namespace dunk
