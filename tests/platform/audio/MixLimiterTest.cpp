#include "platform/audio/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace dunk {
namespace {

std::vector<int16_t> Sine(double seconds, double level, double frequency = 220.0) {
    std::vector<int16_t> out(static_cast<size_t>(seconds * 44100) * 2);
    for (size_t i = 0; i < out.size() / 2; ++i) {
        const auto v = static_cast<int16_t>(std::lround(32767.0 * level * std::sin(2.0 * M_PI * frequency * i / 44100.0)));
        out[2 * i] = out[2 * i + 1] = v;
    }
    return out;
}

int Peak(const std::vector<int16_t>& s, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(int{s[i]}));
    return peak;
}

TEST(MixLimiter, QuietMixGetsTheMakeupGainAndLoudPeaksStopAtTheCeiling) {
    MixLimiterOptions options;
    options.makeupGain = 2.0f;
    MixLimiter limiter(44100, 2, options);
    std::vector<int16_t> quiet = Sine(0.2, 0.2);
    const int before = Peak(quiet);
    limiter.Process(quiet.data(), quiet.size());
    EXPECT_NEAR(Peak(quiet), 2 * before, 2);  // below the ceiling: plain gain, no shaping

    std::vector<int16_t> loud = Sine(0.2, 1.0);  // full scale, twice over with the gain
    limiter.Process(loud.data(), loud.size());
    EXPECT_LE(Peak(loud), static_cast<int>(options.ceiling * 32767.0f) + 1);
    EXPECT_LT(limiter.Gain(), 1.0f);

    // After the loud part, the gain climbs back to the makeup gain within a second.
    std::vector<int16_t> after = Sine(1.5, 0.2);
    limiter.Process(after.data(), after.size());
    EXPECT_NEAR(limiter.Gain(), 2.0f, 0.02f);
    EXPECT_NEAR(Peak(after, after.size() / 2), 2 * before, 20);
}

TEST(MixLimiter, SilenceAndOddCountsAreHandled) {
    MixLimiter limiter;
    std::vector<int16_t> silence(1001, 0);
    limiter.Process(silence.data(), silence.size());  // an odd count leaves the last half frame alone
    EXPECT_EQ(Peak(silence), 0);
    limiter.Process(nullptr, 0);
}

}  // namespace
}  // namespace dunk
