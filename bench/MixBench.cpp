// The sound device's callback: what mixing one 1024-frame buffer costs with a busy play's voices (the
// crowd loop, the streamed game music and a pile of one-shots), and what the streamed music alone costs
// per second of sound. Both run on the audio thread for as long as the game plays.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "assets/SynthSounds.h"
#include "platform/sound/VoiceMixer.h"

namespace dunk {
namespace {

void BM_MixDeviceBuffer(benchmark::State& state) {
    const int oneShots = static_cast<int>(state.range(0));
    const AudioClipData crowd = MakeCrowdLoop();
    const AudioClipData score = MakeScoreSound();
    const AudioClipData music = MakeGameMusic();
    VoiceMixer mixer(kSynthRate, 1, 16);
    mixer.Play(crowd.samples.data(), crowd.samples.size(), 0.7f, true);
    mixer.Play(music.stream(kSynthRate), 0.7f);
    std::vector<int16_t> out(1024);
    for (auto _ : state) {
        // Keep the one-shots going: a fresh one each buffer once the old ones have ended.
        if (mixer.Playing() < 2 + oneShots) mixer.Play(score.samples.data(), score.samples.size(), 0.3f, false);
        mixer.Mix(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(0)->Arg(6)->Arg(14)->Unit(benchmark::kMicrosecond);

void BM_StreamMusicSecond(benchmark::State& state) {
    const AudioClipData music = state.range(0) == 0 ? MakeMusic() : MakeGameMusic();
    std::unique_ptr<AudioStream> stream = music.stream(kSynthRate);
    std::vector<float> buffer(1024);
    for (auto _ : state) {
        for (int i = 0; i < kSynthRate / 1024; ++i) stream->Render(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_StreamMusicSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dunk
