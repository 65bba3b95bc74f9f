#include "platform/sound/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace dunk::limiter_test {

constexpr int kRate = 44100;

std::vector<float> Sine(double seconds, double level, double frequency = 220.0) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(level * std::sin(2.0 * std::numbers::pi * frequency * i / kRate));
    return out;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// Samples held at one level for three or more in a row (a flattened crest), above a quarter of full scale.
int FlatRuns(const std::vector<float>& s) {
    int runs = 0;
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        if (std::abs(s[i]) >= 0.25f && s[i] == s[i + 1] && s[i] == s[i + 2] && (i == 0 || s[i - 1] != s[i])) ++runs;
    }
    return runs;
}

TEST(MixLimiter, AQuietMixPassesUnchangedOnlyDelayed) {
    MixLimiter limiter(kRate);
    const std::vector<float> in = Sine(0.2, 0.5);
    std::vector<float> out = in;
    limiter.Process(out.data(), out.size());
    const size_t delay = limiter.LatencyFrames();
    EXPECT_NEAR(static_cast<double>(delay), 0.005 * kRate, 1.0);
    for (size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f);
    for (size_t i = delay; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - delay]);
    EXPECT_FLOAT_EQ(limiter.Gain(), 1.0f);
}

// Loud mixes of every shape: a sustained tone twice full scale, a sudden full-scale burst out of silence
// (the look-ahead has the gain down before its first crest), a single spike, and stacked clicks. None passes
// the ceiling and none comes out flattened: the wave is scaled, its crests stay round.
TEST(MixLimiter, LoudPeaksStopAtTheCeilingWithoutFlatteningTheWave) {
    struct Case {
        const char* name;
        std::vector<float> signal;
    };
    std::vector<Case> cases;
    cases.push_back({"sustained", Sine(0.5, 2.0)});
    std::vector<float> burst(kRate / 4, 0.0f);
    const std::vector<float> loud = Sine(0.25, 1.6, 880.0);
    burst.insert(burst.end(), loud.begin(), loud.end());
    cases.push_back({"burst", burst});
    std::vector<float> spike = Sine(0.3, 0.3);
    spike[spike.size() / 2] = 3.0f;
    cases.push_back({"spike", spike});
    std::vector<float> clicks = Sine(0.4, 0.4, 110.0);
    for (size_t i = 0; i < clicks.size(); i += 997) clicks[i] += (i % 2 ? 1.5f : -1.5f);
    cases.push_back({"clicks", clicks});

    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixLimiter limiter(kRate);
        std::vector<float> out = c.signal;
        limiter.Process(out.data(), out.size());
        EXPECT_LE(Peak(out), limiter.Ceiling());
        EXPECT_GT(Peak(out), 0.8f * limiter.Ceiling()) << "limited, not silenced";
        EXPECT_EQ(FlatRuns(out), 0);
    }
}

// A steady level with one spike twice the ceiling: the output over the input is the gain itself. It slides
// down over the look-ahead to just what the spike needs, and climbs back over the release.
TEST(MixLimiter, TheGainSlidesDownBeforeAPeakAndRecoversAfter) {
    MixLimiter limiter(kRate);
    std::vector<float> in(kRate / 2, 0.3f);
    const size_t peakAt = in.size() / 2;
    in[peakAt] = 2.0f * limiter.Ceiling();
    std::vector<float> out = in;
    limiter.Process(out.data(), out.size());
    const size_t delay = limiter.LatencyFrames();
    auto gainAt = [&](size_t input) { return out[input + delay] / in[input]; };
    EXPECT_NEAR(gainAt(peakAt), 0.5f, 1e-3f);
    EXPECT_NEAR(gainAt(peakAt - delay - 1), 1.0f, 1e-5f) << "untouched before the look-ahead";
    float last = 1.0f;
    for (size_t k = delay; k > 0; --k) {
        const float g = gainAt(peakAt - k);
        ASSERT_LE(g, last + 1e-6f) << k << " samples before the peak";
        last = g;
    }
    EXPECT_GT(gainAt(peakAt - delay / 2), 0.6f) << "a slope, not a step";
    EXPECT_LT(gainAt(peakAt - delay / 2), 0.9f);
    const float soon = gainAt(peakAt + delay + kRate / 100);
    EXPECT_LT(soon, 0.6f) << "released slowly";
    std::vector<float> after(kRate, 0.3f);
    limiter.Process(after.data(), after.size());
    EXPECT_NEAR(limiter.Gain(), 1.0f, 0.02f);
}

// Once a peak has long gone, the gain is back at unity exactly: a quiet mix passes unchanged again. (A gain
// stepped towards unity in single floats stops short, where its step is below the rounding, and stays there.)
TEST(MixLimiter, LongAfterAPeakTheGainIsUnityAgain) {
    MixLimiter limiter(kRate);
    std::vector<float> loud = Sine(0.1, 2.0);
    limiter.Process(loud.data(), loud.size());
    ASSERT_LT(limiter.Gain(), 0.6f);
    std::vector<float> quiet(static_cast<size_t>(6.0 * kRate), 0.0f);  // 24 release times
    limiter.Process(quiet.data(), quiet.size());
    EXPECT_EQ(limiter.Gain(), 1.0f);
    const std::vector<float> in = Sine(0.1, 0.5);
    std::vector<float> out = in;
    limiter.Process(out.data(), out.size());
    const size_t delay = limiter.LatencyFrames();
    for (size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
}

TEST(MixLimiter, SilenceAndEmptyBuffersAreHandled) {
    MixLimiter limiter;
    std::vector<float> silence(1001, 0.0f);
    limiter.Process(silence.data(), silence.size());
    EXPECT_EQ(Peak(silence), 0.0f);
    limiter.Process(nullptr, 0);
    EXPECT_FLOAT_EQ(limiter.Gain(), 1.0f);
}

}  // namespace dunk::limiter_test
