// SDL audio output. The mix itself is measured through SDL's "disk" driver, which writes what would
// reach the speakers to a file; other cases run on the silent "dummy" driver.
#include "platform/backend/SoundDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "platform/Log.h"
#include "platform/sound/MixLimiter.h"

namespace dunk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

AudioClipData Tone(const char* name, double seconds, double frequency = 440.0, double level = 0.8) {
    AudioClipData clip;
    clip.name = name;
    clip.samples.resize(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] = static_cast<int16_t>(std::lround(32767.0 * level * std::sin(2.0 * std::numbers::pi * frequency * i / 44100.0)));
    }
    return clip;
}

// Waits (polling) until `done` holds or a generous limit passes; the audio thread runs in real time.
template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds limit = 5000ms) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_.SetCapture(true);
        log_.SetEcho(false);
    }
    int CountLogged(const std::string& part) const {
        int n = 0;
        for (const LogLine& line : log_.Captured()) n += line.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::unique_ptr<SoundDevice> OpenDummy(int channels = 8) {
        SoundDeviceOptions options;
        options.driver = "dummy";
        options.channels = channels;
        return SoundDevice::Open(log_, options);
    }
    Log log_;
};

TEST_F(MixerAudioTest, WithoutAUsableDeviceItFallsBackToTheDummyDriverAndSaysSoOnce) {
    SoundDeviceOptions options;
    options.driver = "no-such-sound-system";
    auto audio = SoundDevice::Open(log_, options);
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->IsSilentFallback());
    EXPECT_EQ(audio->DriverName(), "dummy");
    EXPECT_EQ(CountLogged("dummy audio driver"), 1);
    const AudioClipData clip = Tone("beep", 0.2);
    EXPECT_GE(audio->Play(clip, 1.0f, false), 0);  // plays, silently
}

TEST_F(MixerAudioTest, LoopsRunUntilStoppedAndStaleVoicesStopNothing) {
    auto audio = OpenDummy();
    ASSERT_NE(audio, nullptr);
    const AudioClipData music = Tone("music", 0.05);
    const int loop = audio->Play(music, 0.5f, true);
    ASSERT_GE(loop, 0);
    std::this_thread::sleep_for(300ms);  // six times the clip's length
    EXPECT_EQ(audio->PlayingChannels(), 1);
    audio->Stop(loop);
    EXPECT_EQ(audio->PlayingChannels(), 0);

    const AudioClipData blip = Tone("blip", 0.02);
    const int first = audio->Play(blip, 1.0f, false);
    ASSERT_TRUE(WaitFor([&] { return audio->PlayingChannels() == 0; }));
    const AudioClipData longer = Tone("long", 2.0);
    const int second = audio->Play(longer, 1.0f, false);
    ASSERT_GE(second, 0);
    audio->Stop(first);  // over long ago; its channel now plays `longer`
    EXPECT_EQ(audio->PlayingChannels(), 1);
    audio->Stop(second);
    EXPECT_EQ(audio->PlayingChannels(), 0);
}

TEST_F(MixerAudioTest, WhenAllChannelsAreBusyTheOldestOneShotIsCutButNeverALoop) {
    auto audio = OpenDummy(2);
    ASSERT_NE(audio, nullptr);
    const AudioClipData music = Tone("music", 0.5);
    const AudioClipData shot = Tone("shot", 3.0);
    const int loop = audio->Play(music, 1.0f, true);
    const int a = audio->Play(shot, 1.0f, false);
    const int b = audio->Play(shot, 1.0f, false);
    ASSERT_GE(loop, 0);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(audio->PlayingChannels(), 2);
    audio->Stop(a);  // already cut for b: nothing to stop
    EXPECT_EQ(audio->PlayingChannels(), 2);
    audio->Stop(b);
    EXPECT_EQ(audio->PlayingChannels(), 1);  // the loop survived
    audio->Stop(loop);
    EXPECT_EQ(audio->PlayingChannels(), 0);
}

TEST_F(MixerAudioTest, UnusableClipsStaySilentAndAreLoggedOnce) {
    auto audio = OpenDummy();
    ASSERT_NE(audio, nullptr);
    AudioClipData empty;
    empty.name = "empty";
    AudioClipData noRate = Tone("no_rate", 0.1);
    noRate.sampleRate = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->Play(empty, 1.0f, false), -1);
        EXPECT_EQ(audio->Play(noRate, 1.0f, true), -1);
    }
    EXPECT_EQ(CountLogged("\"empty\""), 1);
    EXPECT_EQ(CountLogged("\"no_rate\""), 1);
    audio->Stop(-1);
    audio->Stop(123456);
}

// What the disk driver wrote: 16-bit frames of `channels` samples (the device's output channels).
class DiskMix {
public:
    DiskMix(fs::path path, int channels) : path_(std::move(path)), channels_(static_cast<size_t>(std::max(channels, 1))) {}
    size_t Frames() const {
        std::error_code ec;
        const auto size = fs::file_size(path_, ec);
        return ec ? 0 : static_cast<size_t>(size) / FrameBytes();
    }
    // The largest sample magnitude, any channel, among the frames in [from, to).
    int Peak(size_t from, size_t to) const {
        const std::vector<int16_t> samples = Read(from, to);
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
        return peak;
    }
    // Runs of three or more equal samples above a quarter of full scale (flattened crests), first channel.
    int FlatRuns(size_t from, size_t to) const {
        const std::vector<int16_t> samples = Read(from, to);
        int runs = 0;
        for (size_t i = 0; i + 2 * channels_ < samples.size(); i += channels_) {
            const int16_t v = samples[i];
            const bool flat = std::abs(int{v}) >= 8192 && samples[i + channels_] == v && samples[i + 2 * channels_] == v;
            if (flat && (i < channels_ || samples[i - channels_] != v)) ++runs;
        }
        return runs;
    }
    // Loudest 10 ms (RMS of the first channel) among the frames in [from, to).
    double LoudestRms(size_t from, size_t to) const {
        const std::vector<int16_t> samples = Read(from, to);
        const size_t got = samples.size() / channels_;
        double loudest = 0.0;
        for (size_t start = 0; start + 441 <= got; start += 441) {
            double sum = 0.0;
            for (size_t i = start; i < start + 441; ++i) {
                const double s = samples[i * channels_];
                sum += s * s;
            }
            loudest = std::max(loudest, std::sqrt(sum / 441.0));
        }
        return loudest;
    }

private:
    size_t FrameBytes() const { return channels_ * sizeof(int16_t); }
    std::vector<int16_t> Read(size_t from, size_t to) const {
        std::ifstream file(path_, std::ios::binary);
        std::vector<int16_t> samples((to - from) * channels_);
        file.seekg(static_cast<std::streamoff>(from * FrameBytes()));
        file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
        samples.resize(static_cast<size_t>(file.gcount()) / sizeof(int16_t));
        return samples;
    }

    fs::path path_;
    size_t channels_;
};

// Mono output (the default: the clips are mono) and stereo, where the device's format differs from the clip's.
TEST_F(MixerAudioTest, TheMixFollowsPlayVolumeMasterVolumeAndTheClipsContents) {
    for (const int outputChannels : {1, 2}) {
        SCOPED_TRACE(std::to_string(outputChannels) + " output channels");
        const fs::path file = fs::temp_directory_path() / ("dunk_mix_" + std::to_string(::getpid()) + ".raw");
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        SoundDeviceOptions options;
        options.driver = "disk";
        options.bufferFrames = 512;
        options.outputChannels = outputChannels;
        auto audio = SoundDevice::Open(log_, options);
        ASSERT_NE(audio, nullptr);
        if (audio->DriverName() != "disk") GTEST_SKIP() << "SDL's disk audio driver is not available";
        EXPECT_EQ(audio->OutputChannels(), outputChannels);
        const DiskMix mix(file, audio->OutputChannels());

        AudioClipData clip = Tone("tone", 0.15, 440.0, 0.8);
        // Plays the clip and returns the loudest stretch of what was mixed while it played.
        auto measureClip = [&](const AudioClipData& played, float volume) {
            const size_t from = mix.Frames();
            audio->Play(played, volume, false);
            const size_t until = from + static_cast<size_t>(0.45 * 44100);
            EXPECT_TRUE(WaitFor([&] { return mix.Frames() >= until; }));
            return mix.LoudestRms(from, until);
        };
        auto measure = [&](float volume) { return measureClip(clip, volume); };
        // A change of the master volume glides over one buffer (no click); the clip plays after it.
        auto setMaster = [&](float volume) {
            audio->SetMasterVolume(volume);
            std::this_thread::sleep_for(60ms);
        };
        const double full = measure(1.0f);
        EXPECT_NEAR(full, 0.8 * 32767 / std::sqrt(2.0), 1500.0);
        EXPECT_NEAR(measure(0.25f) / full, 0.25, 0.03);
        setMaster(0.5f);
        EXPECT_NEAR(measure(1.0f) / full, 0.5, 0.04);
        setMaster(0.0f);
        EXPECT_LT(measure(1.0f), 5.0);
        setMaster(1.0f);

        // The same clip object with new contents is converted again, not served from the old copy.
        for (int16_t& s : clip.samples) s = static_cast<int16_t>(s / 4);
        EXPECT_NEAR(measure(1.0f) / full, 0.25, 0.03);

        // A lasting clip (played in place where the device has its format) sounds the same as a copied one.
        AudioClipData lasting = Tone("lasting", 0.15, 440.0, 0.8);
        lasting.lasting = true;
        EXPECT_NEAR(measureClip(lasting, 1.0f) / full, 1.0, 0.05);
        EXPECT_NEAR(measureClip(lasting, 0.5f) / full, 0.5, 0.04);
        // The clip's level in the mix scales whatever volume it is played at.
        AudioClipData quieter = Tone("quieter", 0.15, 440.0, 0.8);
        quieter.level = 0.5f;
        EXPECT_NEAR(measureClip(quieter, 0.5f) / full, 0.25, 0.03);

        audio.reset();
        fs::remove(file);
    }
}

}  // namespace
}  // namespace dunk

namespace dunk {
namespace {

// Sixteen full-scale clips at once would sum to many times full scale; the mix stays below it with its
// crests round (no run of equal samples), and a clip played alone afterwards is back at its own level.
TEST_F(MixerAudioTest, APileOfFullScaleClipsNeverReachesFullScale) {
    const fs::path file = fs::temp_directory_path() / ("dunk_pile_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    SoundDeviceOptions options;
    options.driver = "disk";
    options.bufferFrames = 512;
    auto audio = SoundDevice::Open(log_, options);
    ASSERT_NE(audio, nullptr);
    if (audio->DriverName() != "disk") GTEST_SKIP() << "SDL's disk audio driver is not available";
    const DiskMix mix(file, audio->OutputChannels());

    std::vector<AudioClipData> pile;
    for (int i = 0; i < 16; ++i) pile.push_back(Tone("loud", 0.3, 110.0 * (i + 1) / 2.0, 1.0));
    const size_t from = mix.Frames();
    for (const AudioClipData& clip : pile) EXPECT_GE(audio->Play(clip, 1.0f, false), 0);
    const size_t until = from + static_cast<size_t>(0.5 * 44100);
    ASSERT_TRUE(WaitFor([&] { return mix.Frames() >= until; }));
    const int peak = mix.Peak(from, until);
    EXPECT_LT(peak, 32767);
    EXPECT_LE(peak, static_cast<int>(std::lround(MixLimiterOptions{}.ceiling * 32767.0f)));
    EXPECT_GT(mix.LoudestRms(from, until), 8000.0) << "limited, not silenced";
    EXPECT_EQ(mix.FlatRuns(from, until), 0);

    const AudioClipData alone = Tone("alone", 0.15, 440.0, 0.5);
    const size_t later = mix.Frames() + static_cast<size_t>(1.2 * 44100);  // the limiter's recovery
    ASSERT_TRUE(WaitFor([&] { return mix.Frames() >= later; }));
    audio->Play(alone, 1.0f, false);
    const size_t end = later + static_cast<size_t>(0.45 * 44100);
    ASSERT_TRUE(WaitFor([&] { return mix.Frames() >= end; }));
    EXPECT_NEAR(mix.LoudestRms(later, end), 0.5 * 32767 / std::sqrt(2.0), 1200.0);
    audio.reset();
    fs::remove(file);
}

}  // namespace
}  // namespace dunk
