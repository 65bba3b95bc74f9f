/*
 * Measures the synthesised sounds as signals: length, peak, level, power at a pitch and exact
 * repetition. One-shots and the crowd loop hold 16-bit samples and go through Peak, Rms and
 * PowerAt. The music holds no samples, so Stream first renders it to floats, which RmsDb and
 * RepeatOf then examine. Repeatability is tested by making or streaming a sound again and
 * comparing sample by sample, without tolerance.
 */
#include "assets/SynthSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace dunk {
namespace {

// The name must equal the one the clip itself carries, and both limits of the length are
// inclusive.
struct SoundCase {
    const char* name;
    std::function<AudioClipData()> make;
    float minSeconds, maxSeconds;
};

const SoundCase kSounds[] = {
    {"bounce", MakeBounceSound, 0.1f, 0.5f},       {"rim", MakeRimSound, 0.3f, 1.2f},
    {"net", MakeNetSound, 0.2f, 0.8f},             {"score", MakeScoreSound, 0.3f, 1.5f},
    {"horn", MakeHornSound, 0.5f, 2.0f},           {"buzzer", MakeBuzzerSound, 0.5f, 2.0f},
    {"cheer", MakeCheerSound, 1.5f, 4.0f},         {"boo", MakeBooSound, 1.0f, 3.0f},
    {"applause", MakeApplauseSound, 1.0f, 3.0f},   {"extra_time", MakeExtraTimeSound, 0.4f, 1.5f},
    {"tick", MakeTickSound, 0.02f, 0.2f},          {"bell", MakeBellSound, 0.8f, 3.0f},
};

int Peak(const std::vector<int16_t>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    // The result is an int because the magnitude of -32768 does not fit in 16 bits. The default
    // end, SIZE_MAX, is cut back to the clip's length.
    for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

double Rms(const std::vector<int16_t>& samples, size_t from, size_t to) {
    double sum = 0.0;
    // Cutting the end first keeps the divisor below equal to the number of samples summed; an
    // empty range then yields 0 and no division.
    to = std::min(to, samples.size());
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Goertzel: the signal's power at one frequency over [from, to).
double PowerAt(const std::vector<int16_t>& samples, double frequency, size_t from, size_t to) {
    const double w = 2.0 * std::numbers::pi * frequency / kSynthRate;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) {
        const double s = samples[i] / 32768.0 + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // The last two states give the squared magnitude directly, without the phase. It is not
    // divided by the window length, so only powers taken over the same window can be compared.
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

TEST(SynthSoundsTest, OneShotsAreNamedLoudUnclippedAndStartAndEndInSilence) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        const AudioClipData clip = c.make();
        EXPECT_EQ(clip.name, c.name);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_GE(clip.Seconds(), c.minSeconds);
        EXPECT_LE(clip.Seconds(), c.maxSeconds);
        const int peak = Peak(clip.samples);
        // Multiplying first matters in integers: 32767 * 3 / 10 is 9830, while 3 / 10 alone would
        // be 0.
        EXPECT_GT(peak, 32767 * 3 / 10);
        EXPECT_LT(peak, 32767);
        // A first or last sample far from zero would be heard as a click.
        EXPECT_LT(std::abs(clip.samples.front()), 200);
        EXPECT_LT(std::abs(clip.samples.back()), 200);
        EXPECT_EQ(clip.samples, c.make().samples) << "the same call must give the same samples";
    }
}

TEST(SynthSoundsTest, EverySoundIsDifferent) {
    std::vector<AudioClipData> clips;
    for (const SoundCase& c : kSounds) clips.push_back(c.make());
    clips.push_back(MakeCrowdLoop());
    for (size_t a = 0; a < clips.size(); ++a) {
        // Starting b after a visits each pair once: 13 clips make 78 comparisons.
        for (size_t b = a + 1; b < clips.size(); ++b) EXPECT_NE(clips[a].samples, clips[b].samples) << clips[a].name << " " << clips[b].name;
    }
}

TEST(SynthSoundsTest, TonesSitAtTheirPitch) {
    // The second frequency is measured in the same clip and window, so the clip's loudness cancels
    // out of the comparison.
    struct PitchCase {
        std::function<AudioClipData()> make;
        double pitch, elsewhere;
        float fromSeconds, toSeconds;
    };
    const PitchCase cases[] = {
        {MakeTickSound, 1800.0, 900.0, 0.0f, 0.02f},
        {MakeBellSound, 660.0, 500.0, 0.05f, 0.5f},
        {MakeScoreSound, 784.0, 600.0, 0.0f, 0.09f},  // the first note, G5
        {MakeHornSound, 185.0, 150.0, 0.2f, 0.8f},
    };
    for (const PitchCase& c : cases) {
        const AudioClipData clip = c.make();
        SCOPED_TRACE(clip.name);
        // A window of n samples separates frequencies about 44100 / n Hz apart: the tick's 882
        // samples resolve 50 Hz, ample for telling 1800 from 900.
        const size_t from = static_cast<size_t>(c.fromSeconds * 44100), to = static_cast<size_t>(c.toSeconds * 44100);
        EXPECT_GT(PowerAt(clip.samples, c.pitch, from, to), 10.0 * PowerAt(clip.samples, c.elsewhere, from, to));
    }
}

// `seconds` of a streamed clip, asked for in buffers of `chunk` samples as a sound device would.
std::vector<float> Stream(const AudioClipData& clip, double seconds, int rate = kSynthRate, size_t chunk = 1024) {
    // The clip must have a stream. Each call creates a new one, so the output begins at the start
    // of the music.
    std::unique_ptr<AudioStream> stream = clip.stream(rate);
    std::vector<float> out(static_cast<size_t>(seconds * rate));
    // The last buffer is cut to what is left: 75 s is 3307500 samples, so after 3229 buffers of
    // 1024 the final request is for 1004.
    for (size_t at = 0; at < out.size(); at += chunk) stream->Render(out.data() + at, std::min(chunk, out.size() - at));
    return out;
}

double RmsDb(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    // The small term keeps the logarithm finite, so pure silence reads -200 dB; an RMS of 0.1
    // reads -20 dB. The range must be non-empty and lie within s, since nothing here checks it.
    return 10.0 * std::log10(sum / static_cast<double>(to - from) + 1e-20);
}

// Where the 4096 samples from `at` come again, exactly, later in `s` (0: nowhere).
size_t RepeatOf(const std::vector<float>& s, size_t at) {
    constexpr size_t kBlock = 4096;
    for (size_t later = at + 1; later + kBlock <= s.size(); ++later) {
        // Comparing one sample first avoids most full block comparisons. A silent block would
        // match at the very next sample, so `at` has to lie where music sounds.
        if (s[later] == s[at] && std::equal(s.begin() + static_cast<std::ptrdiff_t>(at),
                                            s.begin() + static_cast<std::ptrdiff_t>(at + kBlock),
                                            s.begin() + static_cast<std::ptrdiff_t>(later))) {
            return later;
        }
    }
    return 0;
}

// The music is made while it plays: no samples to hold, more than a minute without repeating itself (a
// stretch that came again would come again at any period up to the end), steady in level, and the same
// music at every play, however the device slices its buffers.
TEST(SynthSoundsTest, MusicStreamsAMinuteWithoutRepeatingItselfAtASteadyLevel) {
    for (const AudioClipData& music : {MakeMusic(), MakeGameMusic()}) {
        SCOPED_TRACE(music.name);
        EXPECT_TRUE(music.samples.empty());
        ASSERT_TRUE(music.stream);
        constexpr size_t kRate = kSynthRate;
        const std::vector<float> minute = Stream(music, 75.0);
        // From 1 s, any period up to about 73.9 s would be found. The start at 7 s also catches a
        // loop that begins only after an introduction.
        for (const size_t at : {size_t{1} * kRate, size_t{7} * kRate}) EXPECT_EQ(RepeatOf(minute, at), 0u) << at;

        float peak = 0.0f;
        for (float v : minute) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.95f);
        EXPECT_GT(peak, 0.3f);
        // Both start beyond the expected levels, so the first of the 15 windows replaces them.
        double loudest = -100.0, quietest = 0.0;
        for (size_t from = 0; from + 5 * kRate <= minute.size(); from += 5 * kRate) {
            const double db = RmsDb(minute, from, from + 5 * kRate);
            loudest = std::max(loudest, db);
            quietest = std::min(quietest, db);
        }
        EXPECT_GT(quietest, -24.0) << "every five seconds play music";
        // 4 dB is a ratio of about 1.6 in amplitude.
        EXPECT_LT(loudest - quietest, 4.0) << "no five seconds far louder than others";
        EXPECT_GT(RmsDb(minute, 0, kRate / 4), -40.0) << "music from the first moment";

        // Buffers of 333 end at other places than those of 1024, so any state lost or reset at a
        // buffer's edge would show as a difference.
        const std::vector<float> again = Stream(music, 10.0, kSynthRate, 333);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), minute.begin())) << "the same at every play";
        const std::vector<float> other = Stream(music, 10.0, 48000);  // another device rate, the same tempo
        // Samples at another rate do not line up one to one, so only the level is compared.
        EXPECT_NEAR(RmsDb(other, 0, other.size()), RmsDb(minute, 0, 10 * kRate), 1.5);
    }
}

TEST(SynthSoundsTest, CrowdLoopsWithoutASeamAndMurmursThroughout) {
    const AudioClipData crowd = MakeCrowdLoop();
    EXPECT_EQ(crowd.name, "crowd");
    ASSERT_EQ(crowd.samples.size(), 6u * 44100u);
    double meanStep = 0.0;
    for (size_t i = 1; i < crowd.samples.size(); ++i) meanStep += std::abs(crowd.samples[i] - crowd.samples[i - 1]);
    meanStep /= static_cast<double>(crowd.samples.size() - 1);
    // The jump from the last sample back to the first may not stand out from ordinary steps: with
    // a mean step of 300 the limit is 1850.
    EXPECT_LT(std::abs(crowd.samples.front() - crowd.samples.back()), 6.0 * meanStep + 50.0);
    for (int sixth = 0; sixth < 6; ++sixth) {
        const size_t from = sixth * crowd.samples.size() / 6, to = (sixth + 1) * crowd.samples.size() / 6;
        EXPECT_GT(Rms(crowd.samples, from, to), 1000.0) << "second " << sixth;
    }
    EXPECT_LE(Peak(crowd.samples), 32767 / 2 + 1);  // a bed under the effects
    EXPECT_FALSE(crowd.stream);
}

TEST(SynthSoundsTest, FallbackTonesKeepTheNameAndDifferByVariant) {
    // 2 and 5 are the positions of these two lines in the VoiceLine order, the same variants the
    // loader is expected to use.
    const AudioClipData a = MakeVoiceFallbackTone("nice", 2);
    const AudioClipData b = MakeVoiceFallbackTone("ok", 5);
    EXPECT_EQ(a.name, "nice");
    EXPECT_EQ(b.name, "ok");
    EXPECT_GT(a.Seconds(), 0.2f);
    EXPECT_GT(Peak(a.samples), 10000);
    EXPECT_NE(a.samples, b.samples);
}

}  // namespace
}  // namespace dunk
