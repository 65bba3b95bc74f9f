/*
 * Fills a scratch folder with good, damaged or absent recordings and checks which sound each voice
 * line ends up with: the recording, a generated tone, or applause for the one line that ignores
 * the folder. The captured log is tested along with the clips, because the level of a message is
 * what separates a damaged file from a missing one. A last test, compiled only when DUNK_VOICE_DIR
 * is defined, loads the build's own folder.
 */
#include "assets/VoiceLines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "assets/SynthSounds.h"
#include "platform/Log.h"
#include "platform/audio/TestWav.h"

namespace dunk {
namespace {

namespace fs = std::filesystem;

class VoiceLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_.SetCapture(true);
        log_.SetEcho(false);
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("dunk_voice_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    // Runs even after a failed assertion, so the next test in this process finds no leftover
    // recordings.
    void TearDown() override { fs::remove_all(dir_); }

    bool Logged(LogLevel level, const std::string& part) const {
        for (const LogLine& line : log_.Captured()) {
            // The level must match exactly and the text must be in that same line, so an error
            // does not count as an info message.
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    Log log_;
    fs::path dir_;
};

TEST_F(VoiceLinesTest, TheEightLinesInTheirOrder) {
    // The position in this table is the expected enum value. The tests below index the loaded
    // clips by that value, so reordering the enum would pair lines with the wrong clips.
    const std::pair<VoiceLine, std::string> lines[] = {
        {VoiceLine::GoodJob, "Good job!"}, {VoiceLine::HeyLookAtThat, "Hey, look at that!"},
        {VoiceLine::Nice, "Nice!"},        {VoiceLine::LightApplause, "Light applause"},
        {VoiceLine::OhYes, "Oh yes!"},     {VoiceLine::Ok, "OK!"},
        {VoiceLine::YeahILikeThisGame, "Yeah, I like this game!"}, {VoiceLine::YouGotIt, "You got it!"},
    };
    for (int i = 0; i < kVoiceLineCount; ++i) {
        EXPECT_EQ(static_cast<int>(lines[i].first), i);
        EXPECT_EQ(VoiceLineText(lines[i].first), lines[i].second);
    }
}

TEST_F(VoiceLinesTest, RecordingsAreReadAndGapsFilledWithTones) {
    testwav::WriteFile((dir_ / "good_job.wav").string(), testwav::SineWav(22050, 1, 16, 0.6, 300.0));
    testwav::WriteFile((dir_ / "nice.wav").string(), {'j', 'u', 'n', 'k'});
    const auto clips = LoadVoiceLines(dir_.string(), log_);

    const AudioClipData& recorded = *clips[static_cast<int>(VoiceLine::GoodJob)];
    EXPECT_EQ(recorded.name, "good_job");
    EXPECT_EQ(recorded.sampleRate, 44100);
    // The file is written at 22050 Hz, so its 0.6 s must be resampled to 44100: merely relabelling
    // the 13230 samples would leave 0.3 s.
    EXPECT_NEAR(recorded.Seconds(), 0.6f, 0.01f);

    // Damaged: an error naming the file, and the line's tone instead.
    const AudioClipData& damaged = *clips[static_cast<int>(VoiceLine::Nice)];
    EXPECT_TRUE(Logged(LogLevel::Error, "nice.wav"));
    EXPECT_EQ(damaged.name, "nice");
    // The tone's variant is the line's own index, so each gap gets its own sound.
    EXPECT_EQ(damaged.samples, MakeVoiceFallbackTone("nice", static_cast<int>(VoiceLine::Nice)).samples);

    // Missing: a normal line (a build without espeak-ng is not a fault), and the tone.
    const AudioClipData& missing = *clips[static_cast<int>(VoiceLine::YouGotIt)];
    EXPECT_TRUE(Logged(LogLevel::Info, "you_got_it"));
    EXPECT_FALSE(Logged(LogLevel::Error, "you_got_it"));
    EXPECT_EQ(missing.name, "you_got_it");
    EXPECT_GT(missing.samples.size(), 0u);
}

TEST_F(VoiceLinesTest, LightApplauseIsAlwaysApplause) {
    // A perfectly readable recording is put in the folder to show that it is passed over.
    testwav::WriteFile((dir_ / "light_applause.wav").string(), testwav::SineWav(22050, 1, 16, 0.5, 300.0));
    const AudioClipData clip = LoadVoiceLine(VoiceLine::LightApplause, dir_.string(), log_);
    EXPECT_EQ(clip.name, "light_applause");
    EXPECT_EQ(clip.samples, MakeApplauseSound().samples);
}

TEST_F(VoiceLinesTest, NoFolderMeansTonesWithoutComplaint) {
    const auto clips = LoadVoiceLines("", log_);
    for (int i = 0; i < kVoiceLineCount; ++i) {
        ASSERT_TRUE(clips[i]);
        EXPECT_EQ(clips[i]->name, VoiceLineName(static_cast<VoiceLine>(i)));
        EXPECT_GT(clips[i]->samples.size(), 0u);
    }
    // Not even an info message, in contrast to a named folder that lacks a file.
    EXPECT_TRUE(log_.Captured().empty());
}

#ifdef DUNK_VOICE_DIR
// The lines espeak-ng spoke during the build, when it is installed.
TEST_F(VoiceLinesTest, BuildTimeRecordingsLoad) {
    // One file stands for the whole set: without it the test is skipped, and with it no line may
    // fall back to a tone.
    if (!fs::exists(fs::path(DUNK_VOICE_DIR) / "good_job.wav")) GTEST_SKIP() << "espeak-ng made no voice lines in this build";
    const auto clips = LoadVoiceLines(DUNK_VOICE_DIR, log_);
    EXPECT_FALSE(Logged(LogLevel::Info, "stands in"));
    EXPECT_FALSE(Logged(LogLevel::Error, "stands in"));
    for (int i = 0; i < kVoiceLineCount; ++i) {
        SCOPED_TRACE(VoiceLineName(static_cast<VoiceLine>(i)));
        // The range has to admit the synthesised applause as well, since that line is part of the
        // loop.
        EXPECT_GT(clips[i]->Seconds(), 0.3f);
        EXPECT_LT(clips[i]->Seconds(), 4.0f);
    }
}
#endif

}  // namespace
}  // namespace dunk
