/*
 * Plays generated clips and streams through a mixer and judges the 16-bit output by numbers: its
 * peak, its RMS level and whether its crests are flattened. Sound advances as buffers are pulled
 * from the mixer, so the order of starting voices, changing settings and mixing is the timeline of
 * each test. Play is handed a bare pointer and a length for a clip, so the vector behind it has to
 * stay alive while the clip can still sound; a stream is handed over as an owning pointer instead.
 */
#include "platform/sound/VoiceMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace dunk::voice_mixer_test {

constexpr int kRate = 44100;

std::vector<int16_t> Tone(double seconds, double frequency, double level) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<int16_t>(std::lround(32767.0 * level * std::sin(2.0 * std::numbers::pi * frequency * i / kRate)));
    }
    return s;
}

// Mixes `seconds` in device-sized buffers and returns the output, interleaved.
std::vector<int16_t> MixFor(VoiceMixer& mixer, double seconds, size_t buffer = 1024) {
    const size_t channels = static_cast<size_t>(mixer.OutputChannels());
    std::vector<int16_t> out(static_cast<size_t>(seconds * kRate) * channels);
    // `at` counts samples and `buffer` counts frames, hence the factor. The last buffer takes what
    // is left: 0.1 s is 4410 frames, four buffers of 1024 and one of 314.
    for (size_t at = 0; at < out.size(); at += buffer * channels) {
        mixer.Mix(out.data() + at, std::min(buffer, (out.size() - at) / channels));
    }
    return out;
}

int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int{v}));
    return peak;
}

// `from` counts interleaved samples, not frames, so a stereo caller doubles it. With nothing left
// after it the result is 0 instead of a division by zero.
double Rms(const std::vector<int16_t>& s, size_t from = 0) {
    double sum = 0.0;
    for (size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return s.size() > from ? std::sqrt(sum / static_cast<double>(s.size() - from)) : 0.0;
}

// Three or more equal samples in a row above a quarter of full scale: a flattened crest.
int FlatRuns(const std::vector<int16_t>& s, size_t channels) {
    int runs = 0;
    for (size_t i = 0; i + 2 * channels < s.size(); i += channels) {
        const bool flat = std::abs(int{s[i]}) >= 8192 && s[i] == s[i + channels] && s[i] == s[i + 2 * channels];
        // Counts a run only at its first sample, where the one before differs: five equal samples
        // are one run, not three.
        if (flat && (i < channels || s[i - channels] != s[i])) ++runs;
    }
    return runs;
}

// A sine that never ends. n_ lives on between Render calls, so each buffer picks up the phase
// where the last one stopped and no step appears at the joins.
class Steady final : public AudioStream {
public:
    explicit Steady(float level) : level_(level) {}
    void Render(float* out, size_t count) override {
        for (size_t i = 0; i < count; ++i, ++n_) out[i] = level_ * std::sin(2.0f * std::numbers::pi_v<float> * 330.0f * n_ / kRate);
    }

private:
    float level_;
    size_t n_ = 0;
};

// Sixteen full-scale tones at once sum to many times full scale: the floating-point sum never wraps or
// clips, and the limiter scales it under its ceiling with round crests. Afterwards one clip alone plays at
// its own level again, on every output channel alike.
TEST(VoiceMixer, APileOfFullScaleClipsIsLimitedWithoutClippingAndOneAloneKeepsItsLevel) {
    VoiceMixer mixer(kRate, 2, 16);
    std::vector<std::vector<int16_t>> pile;
    for (int i = 0; i < 16; ++i) pile.push_back(Tone(0.3, 55.0 * (i + 2), 1.0));
    for (const auto& clip : pile) ASSERT_GE(mixer.Play(clip.data(), clip.size(), 1.0f, false), 0);
    const std::vector<int16_t> loud = MixFor(mixer, 0.4);
    EXPECT_LE(Peak(loud), static_cast<int>(std::lround(MixLimiterOptions{}.ceiling * 32767.0f)));
    EXPECT_GT(Rms(loud), 3000.0) << "limited, not silenced";
    EXPECT_EQ(FlatRuns(loud, 2), 0);
    EXPECT_EQ(mixer.Playing(), 0);

    MixFor(mixer, 1.5);  // the limiter's recovery
    const std::vector<int16_t> alone = Tone(0.3, 440.0, 0.5);
    mixer.Play(alone.data(), alone.size(), 1.0f, false);
    const std::vector<int16_t> out = MixFor(mixer, 0.25);
    // Skips the first 2205 stereo frames (50 ms), past the limiter's delay. A sine's RMS is its
    // peak over the square root of two, here about 11585.
    EXPECT_NEAR(Rms(out, 2 * 2205), 0.5 * 32767 / std::sqrt(2.0), 300.0);
    for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);
}

TEST(VoiceMixer, VolumesMultiplyAndTheMasterVolumeMovesWithoutAStep) {
    const std::vector<int16_t> clip = Tone(1.0, 440.0, 0.5);
    auto level = [&](float volume, float master) {
        VoiceMixer mixer(kRate, 1, 4);
        mixer.SetMasterVolume(master);
        // The master volume moves over a buffer, so it gets 10 ms of silence to arrive before the
        // clip starts.
        MixFor(mixer, 0.01);
        mixer.Play(clip.data(), clip.size(), volume, false);
        return Rms(MixFor(mixer, 0.5), 2205);
    };
    const double full = level(1.0f, 1.0f);
    EXPECT_NEAR(full, 0.5 * 32767 / std::sqrt(2.0), 200.0);
    EXPECT_NEAR(level(0.25f, 1.0f) / full, 0.25, 0.01);
    EXPECT_NEAR(level(1.0f, 0.5f) / full, 0.5, 0.01);
    EXPECT_LT(level(1.0f, 0.0f), 1.0);

    // Muted in the middle of a tone: the level falls over one buffer, not from one sample to the next.
    VoiceMixer mixer(kRate, 1, 4);
    const std::vector<int16_t> steady(kRate, 16000);
    mixer.Play(steady.data(), steady.size(), 1.0f, true);
    MixFor(mixer, 0.1);
    mixer.SetMasterVolume(0.0f);
    const std::vector<int16_t> fall = MixFor(mixer, 0.1, 512);
    int biggestStep = 0;
    // Falling from 16000 over a 512-frame buffer takes about 31 a sample, well under the limit of
    // 100; a hard mute would show one step of 16000.
    for (size_t i = 1; i < fall.size(); ++i) biggestStep = std::max(biggestStep, std::abs(fall[i] - fall[i - 1]));
    EXPECT_LT(biggestStep, 100);
    EXPECT_EQ(fall.back(), 0);
}

TEST(VoiceMixer, WhenEveryVoiceIsBusyTheOldestOneShotIsCutNeverALoopOrAStream) {
    VoiceMixer mixer(kRate, 1, 3);
    const std::vector<int16_t> clip = Tone(2.0, 220.0, 0.2);
    const int loop = mixer.Play(clip.data(), clip.size(), 1.0f, true);
    const int stream = mixer.Play(std::make_unique<Steady>(0.2f), 1.0f);
    const int first = mixer.Play(clip.data(), clip.size(), 1.0f, false);
    ASSERT_GE(loop, 0);
    ASSERT_GE(stream, 0);
    ASSERT_GE(first, 0);
    // All three voices are taken. The loop and the stream are older, but `first` is the oldest
    // one-shot and gives up its place.
    const int second = mixer.Play(clip.data(), clip.size(), 1.0f, false);
    ASSERT_GE(second, 0);
    EXPECT_EQ(mixer.Playing(), 3);
    // The number Play returns names one sound, not just a place in the mixer: `second` now has the
    // place `first` had, yet must go on.
    mixer.Stop(first);  // already cut for `second`: a stale voice stops nothing
    EXPECT_EQ(mixer.Playing(), 3);
    mixer.Stop(second);
    EXPECT_EQ(mixer.Playing(), 2);
    const int third = mixer.Play(clip.data(), clip.size(), 1.0f, false);
    ASSERT_GE(third, 0);
    EXPECT_GE(mixer.Play(clip.data(), clip.size(), 1.0f, true), 0) << "the one-shot makes room for a loop";
    EXPECT_EQ(mixer.Play(clip.data(), clip.size(), 1.0f, false), -1) << "every voice holds a loop or a stream";
    EXPECT_EQ(mixer.Playing(), 3);
    mixer.StopAll();
    EXPECT_EQ(mixer.Playing(), 0);
}

TEST(VoiceMixer, LoopsAndStreamsSoundUntilStoppedAndOneShotsEnd) {
    VoiceMixer mixer(kRate, 1, 8);
    // 0.05 s holds 22 whole cycles of 440 Hz, so the loop joins without a step.
    const std::vector<int16_t> shortLoop = Tone(0.05, 440.0, 0.3);
    const std::vector<int16_t> blip = Tone(0.02, 880.0, 0.3);
    const int loop = mixer.Play(shortLoop.data(), shortLoop.size(), 1.0f, true);
    const int stream = mixer.Play(std::make_unique<Steady>(0.3f), 1.0f);
    mixer.Play(blip.data(), blip.size(), 1.0f, false);
    const std::vector<int16_t> out = MixFor(mixer, 0.5);
    EXPECT_EQ(mixer.Playing(), 2) << "the blip is over";
    EXPECT_GT(Rms(out, out.size() - 2205), 5000.0) << "the loop and the stream still sound";
    mixer.Stop(loop);
    mixer.Stop(stream);
    EXPECT_EQ(mixer.Playing(), 0);
    MixFor(mixer, 0.01);  // the limiter's delay empties
    EXPECT_EQ(Peak(MixFor(mixer, 0.1)), 0);
    // Numbers that name no voice may be passed to Stop, among them the -1 that a refused Play
    // returns.
    mixer.Stop(-1);
    mixer.Stop(123456);
    EXPECT_EQ(mixer.Play(nullptr, 10, 1.0f, false), -1);
    EXPECT_EQ(mixer.Play(std::unique_ptr<AudioStream>{}, 1.0f), -1);
}

// A loud one-shot (here a steady offset, easy to take out again) turns the looping bed down to half while
// it sounds; afterwards the bed comes back to its own level.
TEST(VoiceMixer, TheBedsMakeWayWhileEffectsSound) {
    VoiceMixer mixer(kRate, 1, 4);
    const std::vector<int16_t> bed = Tone(1.0, 220.0, 0.3);
    mixer.Play(bed.data(), bed.size(), 1.0f, true);
    auto bedLevel = [](const std::vector<int16_t>& out) {  // RMS around the mean: the bed without the offset
        double mean = 0.0, sum = 0.0;
        for (int16_t v : out) mean += v;
        mean /= static_cast<double>(out.size());
        for (int16_t v : out) sum += (v - mean) * (v - mean);
        return std::sqrt(sum / static_cast<double>(out.size()));
    };
    MixFor(mixer, 0.5);
    const double alone = bedLevel(MixFor(mixer, 0.5));
    EXPECT_NEAR(alone, 0.3 * 32767 / std::sqrt(2.0), 100.0);

    const std::vector<int16_t> effect(kRate, static_cast<int16_t>(0.3 * 32767));
    mixer.Play(effect.data(), effect.size(), 1.0f, false);
    MixFor(mixer, 0.1);
    // Measured from 0.1 s to 0.6 s of a 1 s effect: after the bed has had time to sink and before
    // the effect ends.
    EXPECT_NEAR(bedLevel(MixFor(mixer, 0.5)) / alone, VoiceMixer::kDuckDepth, 0.03);
    MixFor(mixer, 0.4);  // the effect ends
    MixFor(mixer, 2.0);
    EXPECT_NEAR(bedLevel(MixFor(mixer, 0.5)) / alone, 1.0, 0.02);
}

TEST(VoiceMixer, PausedEverythingStandsStillAndStopUsingFreesTheSamples) {
    VoiceMixer mixer(kRate, 1, 4);
    const std::vector<int16_t> clip = Tone(0.2, 440.0, 0.4);
    mixer.Play(clip.data(), clip.size(), 1.0f, false);
    MixFor(mixer, 0.05);
    mixer.SetPaused(true);
    // Half a second is more than the whole 0.2 s clip, so a voice still playing afterwards shows
    // that pausing holds the position and does not just silence the output.
    EXPECT_EQ(Peak(MixFor(mixer, 0.5)), 0);
    EXPECT_EQ(mixer.Playing(), 1) << "held where it was";
    mixer.SetPaused(false);
    EXPECT_GT(Rms(MixFor(mixer, 0.1)), 3000.0);
    // Only 0.15 s of the 0.2 s clip has been mixed, so the voice is still live and it is this call
    // that ends it.
    mixer.StopUsing(clip.data(), clip.size());
    EXPECT_EQ(mixer.Playing(), 0);
}

}  // namespace dunk::voice_mixer_test
