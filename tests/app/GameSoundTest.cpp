// A minute of the real game in a window, with its sound recorded through SDL's "disk" audio driver (which
// writes what would reach the speakers to a file, at the pace of a real device): the bot scores basket
// after basket, on a streak, so that the score and net sounds, the praise voice lines, the crowd bed and
// the bonus-time bells all pile up. The mix never reaches full scale. It takes the minute it plays, so it
// is labelled slow (the sanitizer run leaves it out).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunProgram.h"
#include "assets/VoiceLines.h"
#include "platform/audio/MixLimiter.h"
#include "platform/backend/MixerAudio.h"

namespace dunk::test {
namespace {

using nlohmann::json;

// Sets environment variables for the programs a test runs and puts the old values back afterwards.
class Environment {
public:
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// 16-bit frames of the channels the game asks the device for (the disk driver gives what is asked).
std::vector<int16_t> ReadMix(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(samples.size() * 2),
              reinterpret_cast<char*>(samples.data()));
    return samples;
}

TEST(GameSoundSlow, AMinuteOfPlayWithBasketsStreaksAndVoiceLinesNeverReachesFullScale) {
    const std::string dir = TutorialDoneDataDir();
    const std::string mixFile = dir + "/mix.raw";
    json summary;
    {
        Environment env;
        env.Set("SDL_VIDEODRIVER", "offscreen");
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILE", mixFile);
        env.Set("LP_NUM_THREADS", "1");  // a small window needs no more, and other tests run beside it
        const ProgramRun run = RunDunkstorm("--summary --log-level error --data-dir " + dir +
                                            " --scene Game --autoplay --seed 7 --seconds 60 --window 270x480");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        summary = json::parse(run.out, nullptr, false);
        ASSERT_TRUE(summary.is_object()) << run.out << run.err;
    }

    // What was played: the summary counts every clip the sound device started.
    const json& match = summary["match"];
    const json& heard = summary["sound"]["heard"];
    ASSERT_TRUE(heard.is_object()) << "no sound device: " << summary["sound"].dump();
    auto count = [&heard](const std::string& clip) { return heard.value(clip, 0); };
    EXPECT_GE(match["baskets"].get<int>(), 30) << "a basket every two seconds or so";
    EXPECT_EQ(count("score"), match["baskets"].get<int>()) << "each basket's sound";
    EXPECT_GE(count("net"), 30);
    int voiceLines = 0, differentLines = 0;
    for (int i = 0; i < kVoiceLineCount; ++i) {
        const int plays = count(VoiceLineName(static_cast<VoiceLine>(i)));
        voiceLines += plays;
        differentLines += plays > 0 ? 1 : 0;
    }
    // A praise line follows a basket only on a streak, so these are the streaks' too.
    EXPECT_GE(voiceLines, 20);
    EXPECT_GE(differentLines, 5);
    EXPECT_EQ(count("crowd"), 1) << "the crowd bed, looping under it all";
    EXPECT_GE(count("extra_time"), 1) << "a bonus period with its ticks and bell";

    // What was heard: nearly the whole minute, loud, and below full scale throughout.
    const std::vector<int16_t> mix = ReadMix(mixFile);
    std::filesystem::remove_all(dir);
    constexpr size_t kRate = 44100;
    const size_t channels = static_cast<size_t>(MixerAudioOptions{}.outputChannels);
    ASSERT_GE(mix.size() / channels, 55 * kRate) << "the device's minute";
    const int ceiling = static_cast<int>(MixLimiterOptions{}.ceiling * 32767.0f) + 1;
    for (size_t second = 0; second + 1 <= mix.size() / channels / kRate; second += 5) {
        SCOPED_TRACE("from second " + std::to_string(second));
        const auto from = mix.begin() + static_cast<std::ptrdiff_t>(second * kRate * channels);
        const auto to = mix.begin() + static_cast<std::ptrdiff_t>(std::min(mix.size(), (second + 5) * kRate * channels));
        int peak = 0;
        double energy = 0.0;
        for (auto it = from; it != to; ++it) {
            peak = std::max(peak, std::abs(int{*it}));
            energy += static_cast<double>(*it) * *it;
        }
        EXPECT_LT(peak, 32767) << "full scale";
        EXPECT_LE(peak, ceiling);
        if (second >= 5) {  // past the intro, play all the way
            EXPECT_GT(std::sqrt(energy / static_cast<double>(to - from)), 1000.0) << "the game is heard";
        }
    }
}

}  // namespace
}  // namespace dunk::test
