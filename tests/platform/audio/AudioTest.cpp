#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "platform/audio/Audio.h"
#include "platform/sound/AudioBackend.h"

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

// A device that takes every other sound it is given (a full device refuses some).
class HalfFullBackend : public AudioBackend {
public:
    int Play(const AudioClipData&, float, bool) override { return (calls_++ % 2 == 0) ? calls_ : -1; }
    void Stop(int) override {}
    void SetMasterVolume(float) override {}

private:
    int calls_ = 0;
};

// The count of heard clips goes by what the device started: nothing without a device or while held, a
// refused sound not at all; one entry per clip name.
TEST(Audio, HeardCountsTheClipsTheDeviceStarted) {
    test::TestWorld w;
    GameObject& source = w->CreateObject("Speaker");
    auto net = std::make_shared<AudioClipData>();
    net->name = "net";
    auto cheer = std::make_shared<AudioClipData>();
    cheer->name = "cheer";
    Audio& audio = w->GetAudio();
    audio.Play(net, source, 1.0f, false);
    EXPECT_TRUE(audio.Heard().empty()) << "no device";

    HalfFullBackend device;
    audio.SetBackend(&device);
    for (int i = 0; i < 6; ++i) audio.Play(net, source, 1.0f, false);  // three taken
    audio.Play(cheer, source, 1.0f, true);
    audio.SetHeld(true);
    audio.Play(cheer, source, 1.0f, false);
    audio.SetHeld(false);
    audio.SetBackend(nullptr);
    EXPECT_EQ(audio.Heard().size(), 2u);
    EXPECT_EQ(audio.Heard().at("net"), 3);
    EXPECT_EQ(audio.Heard().at("cheer"), 1);
    EXPECT_EQ(audio.PlayCount(), 9u) << "the record of plays lists them all";
}

}  // namespace
}  // namespace dunk
