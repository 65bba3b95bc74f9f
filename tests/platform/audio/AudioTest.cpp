#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "platform/audio/Audio.h"

namespace dunk {
namespace {

// Hours of headless play must not grow the record of plays without end; the latest plays stay readable and
// the count goes on.
TEST(Audio, RecordOfPlaysKeepsTheLatestWithinABound) {
    test::TestWorld w;
    GameObject& source = w->CreateObject("Speaker");
    auto clip = std::make_shared<AudioClipData>();
    Audio& audio = w->GetAudio();
    audio.ClearPlays();
    constexpr size_t kPlays = 10 * Audio::kKeptPlays + 7;
    size_t largest = 0;
    for (size_t i = 0; i < kPlays; ++i) {
        clip->name = "clip" + std::to_string(i);
        audio.Play(clip, source, 1.0f, false);
        largest = std::max(largest, audio.Plays().size());
    }
    EXPECT_EQ(audio.PlayCount(), kPlays);
    EXPECT_LE(largest, 2 * Audio::kKeptPlays);
    ASSERT_GE(audio.Plays().size(), Audio::kKeptPlays);
    EXPECT_EQ(audio.Plays().back().clip, "clip" + std::to_string(kPlays - 1));
    EXPECT_EQ(audio.Plays().front().clip, "clip" + std::to_string(kPlays - audio.Plays().size()));
    audio.ClearPlays();
    EXPECT_EQ(audio.PlayCount(), 0u);
}

}  // namespace
}  // namespace dunk
