// A minute of the real game in a window, with its sound recorded through SDL's "disk" audio driver (which
// writes what would reach the speakers to a file, at the pace of a real device): the bot scores basket
// after basket, on a streak, so that the score and net sounds, the praise voice lines, the crowd bed, the
// music and the bonus-time bells all pile up. Beside it the main menu plays for twenty seconds, recorded
// the same way. No crest of either is flattened (the limiter scales, it never clips), and the menu, the
// countdown and play are about as loud as each other, with sound from their first moments. It takes the
// minute it plays, so it is labelled slow (the sanitizer run leaves it out).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunProgram.h"
#include "assets/VoiceLines.h"
#include "platform/backend/SoundDevice.h"
#include "platform/sound/MixLimiter.h"

namespace dunk::test {
namespace {

using nlohmann::json;

// 16-bit frames of the channels the game asks the device for (the disk driver gives what is asked).
std::vector<int16_t> ReadMix(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(samples.size() * 2),
              reinterpret_cast<char*>(samples.data()));
    return samples;
}

constexpr size_t kRate = 44100;

// A run of equal samples in the first channel: where it starts (a frame), how long it is, its value.
struct FlatRun {
    size_t at = 0;
    size_t length = 0;
    int level = 0;
};

// Flattened crests, wherever the mix clipped (at full scale or at any ceiling of its own). A candidate is
// a run of three or more equal samples above a quarter of full scale that the wave ran into or out of at a
// corner, a step of more than kCornerStep, or a run of kAlwaysFlat or more however it was reached: the
// crest of a low tone (below about 70 Hz at these levels) also holds its value for three samples, but
// comes in and goes out by a step or two. In a busy mix (the crowd, the music and half a dozen effects and
// voice lines) three samples in a row also round to one value by chance, about once in fifteen minutes of
// play, each at a level of its own. A ceiling flattens the loudest crests, all at the one level it cuts
// at: so a candidate is a flattened crest when it is as loud as the whole recording (within a step of
// rounding), when another candidate lies at its level too (either sign), or when it is kAlwaysFlat long.
std::vector<FlatRun> FindFlatTops(const std::vector<int16_t>& mix, size_t channels) {
    constexpr int kCornerStep = 4;
    constexpr size_t kAlwaysFlat = 8;
    const size_t frames = mix.size() / channels;
    auto at = [&](size_t frame) { return int{mix[frame * channels]}; };
    int peak = 0;
    for (size_t i = 0; i < frames; ++i) peak = std::max(peak, std::abs(at(i)));
    std::vector<FlatRun> candidates;
    std::map<int, int> atLevel;  // candidates by |level|
    for (size_t i = 0; i < frames;) {
        size_t j = i + 1;
        while (j < frames && at(j) == at(i)) ++j;
        const int in = i > 0 ? std::abs(at(i) - at(i - 1)) : 0;
        const int out = j < frames ? std::abs(at(j) - at(i)) : 0;
        if (j - i >= 3 && std::abs(at(i)) >= 8192 && (std::max(in, out) > kCornerStep || j - i >= kAlwaysFlat)) {
            candidates.push_back({i, j - i, at(i)});
            ++atLevel[std::abs(at(i))];
        }
        i = j;
    }
    std::vector<FlatRun> flat;
    for (const FlatRun& run : candidates) {
        const int level = std::abs(run.level);
        int near = 0;
        for (int l = level - 1; l <= level + 1; ++l) near += atLevel.count(l) > 0 ? atLevel[l] : 0;
        if (level >= peak - 1 || near >= 2 || run.length >= kAlwaysFlat) flat.push_back(run);
    }
    return flat;
}

// What a failure shows of its flat runs (the first few): where, and the samples around each.
std::string Evidence(const std::vector<int16_t>& mix, size_t channels, const std::vector<FlatRun>& runs) {
    constexpr size_t kContext = 16, kShown = 4;
    std::string text = std::to_string(runs.size()) + " flat runs";
    for (size_t k = 0; k < std::min(runs.size(), kShown); ++k) {
        const FlatRun& run = runs[k];
        text += "\n  at frame " + std::to_string(run.at) + " (" + std::to_string(static_cast<double>(run.at) / kRate) +
                " s): " + std::to_string(run.length) + " x " + std::to_string(run.level) + "; around it:";
        const size_t from = run.at - std::min(run.at, kContext);
        const size_t to = std::min(mix.size() / channels, run.at + run.length + kContext);
        for (size_t i = from; i < to; ++i) {
            text += (i == run.at ? " [" : " ") + std::to_string(mix[i * channels]);
            if (i + 1 == run.at + run.length) text += "]";
        }
    }
    return text;
}

// One period of a tone at `hz`, amplitude `peak`, cut at `clip` (mono).
std::vector<int16_t> Tone(double hz, double peak, double clip) {
    std::vector<int16_t> wave;
    for (size_t i = 0; i < static_cast<size_t>(kRate / hz); ++i) {
        const double v = peak * std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / kRate);
        wave.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -clip, clip))));
    }
    return wave;
}

std::vector<int16_t> Joined(std::vector<int16_t> a, const std::vector<int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(GameSound, FlatTopsAreCrestsCutFlatNotTheCrestsOfLowTones) {
    EXPECT_EQ(FindFlatTops(Tone(40.0, 20000.0, 32767.0), 1).size(), 0u) << "a low tone's crests hold for a few samples";
    EXPECT_EQ(FindFlatTops(Tone(440.0, 30000.0, 27000.0), 1).size(), 2u) << "both crests of a tone cut at a ceiling";
    EXPECT_EQ(FindFlatTops(Tone(40.0, 30000.0, 29500.0), 1).size(), 2u) << "a low tone cut just below its crest";
}

// A stretch of a minute of play as it was recorded, with three samples that rounded to one value by chance
// (the mixer's sums there differed by under one step).
const std::vector<int16_t> kBusyStretch = {7418,  8492,  8979,  9235,  9082,  9229,  9634,  10409, 11668,
                                           13030, 13432, 13882, 14601, 14955, 14942, 14986, 15546, 15546,
                                           15546, 15476, 14356, 12861, 12738, 13562, 13460, 13208, 12739,
                                           12185, 12611, 13103, 13213, 12792, 12682, 13761, 13752};

// The wave made 1.9 times as loud and cut at `ceiling`.
std::vector<int16_t> CutLouder(std::vector<int16_t> wave, int ceiling) {
    for (int16_t& v : wave) v = static_cast<int16_t>(std::clamp(int{v} * 19 / 10, -ceiling, ceiling));
    return wave;
}

TEST(GameSound, EqualSamplesByChanceInABusyMixAreNoFlatTopButEveryCutCrestIs) {
    const std::vector<int16_t> loud = Tone(440.0, 29000.0, 32767.0);  // crests that change at every sample
    const struct {
        const char* what;
        std::vector<int16_t> mix;
        size_t flat;
    } cases[] = {
        {"three samples equal by chance in a busy mix", Joined(kBusyStretch, loud), 0},
        {"the busy mix's one crest over a ceiling, cut", CutLouder(kBusyStretch, 29163), 1},
        {"a tone cut at a ceiling, beside a louder one", Joined(Tone(440.0, 25000.0, 24500.0), loud), 2},
        {"a held sample, at whatever level", Joined(std::vector<int16_t>(8, 12000), loud), 1},
    };
    for (const auto& c : cases) {
        const std::vector<FlatRun> flat = FindFlatTops(c.mix, 1);
        EXPECT_EQ(flat.size(), c.flat) << c.what << ": " << Evidence(c.mix, 1, flat);
    }
}

// RMS in dB below full scale of the seconds [from, to) of the first channel.
double RmsDb(const std::vector<int16_t>& mix, size_t channels, double from, double to) {
    const size_t first = static_cast<size_t>(from * kRate), last = std::min(mix.size() / channels, static_cast<size_t>(to * kRate));
    double energy = 0.0;
    for (size_t i = first; i < last; ++i) energy += static_cast<double>(mix[i * channels]) * mix[i * channels];
    const double rms = last > first ? std::sqrt(energy / static_cast<double>(last - first)) : 0.0;
    return 20.0 * std::log10(std::max(rms, 1e-3) / 32767.0);
}

// When the recording first carries sound (seconds from its start).
double FirstSound(const std::vector<int16_t>& mix, size_t channels) {
    for (size_t i = 0; i < mix.size(); i += channels) {
        if (std::abs(int{mix[i]}) > 100) return static_cast<double>(i / channels) / kRate;
    }
    return static_cast<double>(mix.size() / channels) / kRate;
}

// Stretches of 100 ms without a sample above -60 dBFS after `from` seconds, up to the last second.
int SilentStretches(const std::vector<int16_t>& mix, size_t channels, double from) {
    constexpr size_t kStretch = kRate / 10;
    int silent = 0;
    const size_t frames = mix.size() / channels;
    for (size_t at = static_cast<size_t>(from * kRate); at + kStretch + kRate <= frames; at += kStretch) {
        int peak = 0;
        for (size_t i = at; i < at + kStretch; ++i) peak = std::max(peak, std::abs(int{mix[i * channels]}));
        silent += peak < 33 ? 1 : 0;
    }
    return silent;
}

// The power mean, in dB, of a scene's 5-second windows.
double MeanDb(const std::vector<double>& windows) {
    double power = 0.0;
    for (double db : windows) power += std::pow(10.0, db / 10.0);
    return 10.0 * std::log10(power / static_cast<double>(std::max<size_t>(windows.size(), 1)));
}

std::string Windows(const std::vector<double>& windows) {
    std::string text;
    for (double db : windows) {
        if (!text.empty()) text += ' ';
        text += std::to_string(static_cast<int>(std::lround(db)));
    }
    return text;
}

TEST(GameSoundSlow, AMinuteOfPlayWithBasketsStreaksAndVoiceLinesIsNeverClippedAndEvenlyLoud) {
    const std::string dir = TutorialDoneDataDir(), menuDir = TutorialDoneDataDir();
    const std::string mixFile = dir + "/mix.raw", menuFile = menuDir + "/mix.raw";
    // LP_NUM_THREADS: a small window needs no more, and other tests run beside it.
    const std::string environment = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk LP_NUM_THREADS=1 SDL_DISKAUDIOFILE=";
    auto menuRun = std::async(std::launch::async, [&] {
        return RunDunkstorm("--log-level error --data-dir " + menuDir + " --scene MainMenu --seconds 20 --window 270x480",
                            environment + menuFile);
    });
    const ProgramRun run = RunDunkstorm("--summary --log-level error --data-dir " + dir +
                                            " --scene Game --autoplay --seed 7 --seconds 60 --window 270x480",
                                        environment + mixFile);
    const ProgramRun menu = menuRun.get();
    const std::vector<int16_t> mix = ReadMix(mixFile), menuMix = ReadMix(menuFile);
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(menuDir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    const json summary = json::parse(run.out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << run.out << run.err;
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

    EXPECT_EQ(count("game_music"), 1) << "the music under it";

    // What was heard: nearly the whole minute, below the limiter's ceiling, no crest flattened.
    const size_t channels = static_cast<size_t>(SoundDeviceOptions{}.outputChannels);
    ASSERT_GE(mix.size() / channels, 55 * kRate) << "the device's minute";
    ASSERT_GE(menuMix.size() / channels, 18 * kRate) << "the menu's twenty seconds";
    const int ceiling = static_cast<int>(std::lround(MixLimiterOptions{}.ceiling * 32767.0f));
    int peak = 0;
    for (int16_t v : mix) peak = std::max(peak, std::abs(int{v}));
    for (int16_t v : menuMix) peak = std::max(peak, std::abs(int{v}));
    const std::vector<FlatRun> flat = FindFlatTops(mix, channels), menuFlat = FindFlatTops(menuMix, channels);
    EXPECT_LE(peak, ceiling);
    EXPECT_TRUE(flat.empty()) << "in play, " << Evidence(mix, channels, flat);
    EXPECT_TRUE(menuFlat.empty()) << "in the menu, " << Evidence(menuMix, channels, menuFlat);

    // How loud: RMS over 5-second windows, from the first sound of each recording (before it the window
    // prepares the game's assets, which takes longer on a busy machine). The countdown is the game's first
    // five seconds (the intro and READY, GO take about seven), play every window from the tenth on.
    const double gameStart = FirstSound(mix, channels), menuStart = FirstSound(menuMix, channels);
    const double seconds = static_cast<double>(mix.size() / channels) / kRate;
    const double menuSeconds = static_cast<double>(menuMix.size() / channels) / kRate;
    ASSERT_LT(gameStart, 20.0);
    ASSERT_LT(menuStart + 15.0, menuSeconds) << "the menu heard for fifteen seconds at least";
    std::vector<double> menuWindows, playWindows;
    for (double from = menuStart; from + 5.0 <= menuSeconds; from += 5.0) {
        menuWindows.push_back(RmsDb(menuMix, channels, from, from + 5.0));
    }
    for (double from = gameStart + 10.0; from + 5.0 <= seconds; from += 5.0) {
        playWindows.push_back(RmsDb(mix, channels, from, from + 5.0));
    }
    const double countdown = RmsDb(mix, channels, gameStart, gameStart + 5.0);
    const double menuDb = MeanDb(menuWindows), playDb = MeanDb(playWindows);
    std::cout << "[ sound    ] peak " << peak << ", flat-topped runs " << flat.size() << " in play, " << menuFlat.size()
              << " in the menu; RMS dBFS: menu " << menuDb << " (" << Windows(menuWindows) << "), countdown " << countdown
              << ", play " << playDb << " (" << Windows(playWindows) << "); first sound at " << gameStart << " s (game), "
              << menuStart << " s (menu)" << std::endl;
    EXPECT_LT(std::abs(menuDb - countdown), 3.0);
    EXPECT_LT(std::abs(playDb - countdown), 3.0);
    EXPECT_LT(std::abs(playDb - menuDb), 3.0);
    for (double db : playWindows) EXPECT_LT(std::abs(db - countdown), 3.5) << Windows(playWindows);
    for (double db : menuWindows) EXPECT_LT(std::abs(db - menuDb), 3.0) << Windows(menuWindows);
    EXPECT_GT(countdown, -24.0) << "the game is heard";

    // Once heard, never silent: the beds loop under everything (no 100 ms without sound). That the scenes
    // start them on their first frame the scene tests check, in scene time.
    EXPECT_EQ(SilentStretches(mix, channels, gameStart), 0);
    EXPECT_EQ(SilentStretches(menuMix, channels, menuStart), 0);
}

}  // namespace
}  // namespace dunk::test
