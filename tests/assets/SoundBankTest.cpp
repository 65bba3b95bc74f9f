#include "assets/SoundBank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/SynthSounds.h"
#include "platform/Log.h"

namespace dunk {
namespace {

class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_.SetEcho(false);
        log_.SetCapture(true);
    }
    Log log_;
};

TEST_F(SoundBankTest, EveryClipTheScenesPlayIsThereUnderItsOwnName) {
    const std::set<std::string> expected = {
        "bounce", "rim", "net", "score", "horn", "buzzer", "cheer", "boo", "applause", "extra_time", "tick", "bell",
        "music", "game_music", "crowd", "good_job", "hey_look_at_that", "nice", "light_applause", "oh_yes", "ok", "yeah_i_like_this_game",
        "you_got_it"};
    std::set<std::string> names;
    for (std::string_view name : SoundBank::Names()) names.emplace(name);
    EXPECT_EQ(names, expected);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const AudioClip clip = SoundBank::Get(name, log_);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        const bool streamed = name == "music" || name == "game_music";
        EXPECT_EQ(static_cast<bool>(clip->stream), streamed);
        if (!streamed) {
            EXPECT_GT(clip->samples.size(), 100u);
        }
        EXPECT_GT(clip->sampleRate, 0);
        EXPECT_GT(clip->level, 0.0f);
        EXPECT_LE(clip->level, 1.0f);
    }
}

// A loading screen makes the slow clips up front: the crowd loop the scenes start with, and the game's
// calls, each once; the recordings and quick knocks are left to the first scene that asks, and the
// streamed music has nothing to make.
TEST_F(SoundBankTest, TheLoopsAndSlowCallsAreMadeUpFrontAndTheRecordingsAreNot) {
    const std::vector<std::string_view> names = SoundBank::Names();
    std::set<std::string> upFront;
    for (size_t index : SoundBank::MadeUpFront()) {
        ASSERT_LT(index, names.size());
        EXPECT_TRUE(upFront.emplace(names[index]).second) << names[index] << " listed twice";
    }
    for (const char* name : {"crowd", "horn", "buzzer", "cheer", "boo"}) {
        EXPECT_TRUE(upFront.count(name)) << name << " would be synthesised when a scene first asks";
    }
    for (const char* name : {"good_job", "light_applause", "applause", "bounce", "music", "game_music"}) {
        EXPECT_FALSE(upFront.count(name)) << name << " is made up front, for nothing or for a menu that never plays it";
    }
}

TEST_F(SoundBankTest, AClipIsMadeOnceAndSharedAfterwards) {
    const AudioClip first = SoundBank::Get("tick", log_);
    const AudioClip again = SoundBank::Get("tick", log_);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(SoundBank::Voice(VoiceLine::Nice, log_).get(), SoundBank::Get("nice", log_).get());
    EXPECT_EQ(first->samples, MakeTickSound().samples);
}

TEST_F(SoundBankTest, AnUnknownNameIsNoClipAndSaysSo) {
    EXPECT_EQ(SoundBank::Get("kazoo", log_), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "The sound bank has no clip named \"kazoo\""));
}

// The build's recordings are what the game plays, not the stand-in tones.
TEST_F(SoundBankTest, VoiceLinesAreTheBuildsRecordingsWhereItMadeThem) {
    // The tests run from the build tree, where the voice folder sits beside the executables.
    const std::filesystem::path built(DUNK_VOICE_DIR);
    EXPECT_EQ(SoundBank::VoiceDirectory(), std::filesystem::is_directory(built) ? built.lexically_normal().string() : "");
    for (int i = 0; i < kVoiceLineCount; ++i) {
        const auto line = static_cast<VoiceLine>(i);
        if (line == VoiceLine::LightApplause) continue;
        const std::string name = VoiceLineName(line);
        SCOPED_TRACE(name);
        const AudioClip clip = SoundBank::Voice(line, log_);
        ASSERT_NE(clip, nullptr);
        const bool recorded = std::filesystem::exists(std::filesystem::path(DUNK_VOICE_DIR) / (name + ".wav"));
        EXPECT_EQ(clip->samples != MakeVoiceFallbackTone(name, i).samples, recorded);
    }
}

}  // namespace
}  // namespace dunk
