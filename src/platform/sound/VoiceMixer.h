#pragma once
// The game's software mixer: up to `voices` mono sounds at once, each a run of 16-bit samples (played in
// place: the caller keeps them alive until the voice ends or StopUsing) or a stream, summed in floating
// point at their volumes times the master volume, so a pile of loud sounds never wraps or clips on the
// way; the look-ahead MixLimiter then keeps the sum below its ceiling by turning the gain down smoothly.
// The result goes to every output channel (the game's sounds are mono and not panned).
//
// The beds (loops and streams: the crowd, the music) make way for the one-shots: while effects sound, the
// beds are turned down by up to kDuckDepth, following the effects' level (quick down, slow back up), so a
// basket's sound or a voice line stands clear of the music without the whole mix getting louder.
//
// Play, Stop and the setters run on the game's thread; Mix runs in the sound device's callback. They share
// one lock, held only while voices change or a buffer is mixed. Mix allocates nothing: its scratch buffers
// are sized here, and a stream's voice is let go of by Stop, on the game's thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound/AudioStream.h"
#include "platform/sound/MixLimiter.h"

namespace dunk {

class VoiceMixer {
public:
    static constexpr int kMaxVoices = 64;
    static constexpr float kDuckDepth = 0.5f;       // the beds' gain under loud effects: about -6 dB
    static constexpr float kDuckReference = 0.25f;  // the effects' peak level (share of full scale) that ducks fully

    VoiceMixer(int sampleRate, int outputChannels, int voices, const MixLimiterOptions& limits = {});

    // Starts `count` samples (a one-shot, or with `loop` a loop that sounds until stopped) or a stream (which
    // sounds until stopped). Returns a voice for Stop. When every voice is busy the oldest one-shot is cut;
    // -1 when every voice holds a loop or there is nothing to play.
    int Play(const int16_t* samples, size_t count, float volume, bool loop);
    int Play(std::unique_ptr<AudioStream> stream, float volume);
    // Stops that voice; a voice that has already ended (maybe reused since) is left alone.
    void Stop(int voice);
    void StopAll();
    // Stops every voice that plays from the samples in [samples, samples + count) (before they are freed).
    void StopUsing(const int16_t* samples, size_t count);
    void SetMasterVolume(float volume);  // 0..1
    // Paused: every voice stands still where it is and the output is silent, until resumed.
    void SetPaused(bool paused);
    int Playing() const;

    // Fills `frames` frames of interleaved 16-bit output.
    void Mix(int16_t* out, size_t frames);

    int OutputChannels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }

private:
    struct Voice {
        const int16_t* samples = nullptr;
        size_t count = 0;
        size_t position = 0;
        std::unique_ptr<AudioStream> stream;
        float volume = 0.0f;
        bool loop = false;
        bool active = false;
        uint64_t started = 0;  // start order, for cutting the oldest one-shot
        int serial = 0;        // bumps with every start; voices carry it
    };

    int Claim();  // under the lock: a free voice, the oldest one-shot's, or -1
    int Start(int index, float volume, bool loop);
    void MixChunk(float* mix, size_t frames);

    int sampleRate_;
    int channels_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    uint64_t startCounter_ = 0;
    float master_ = 1.0f;         // asked
    float masterApplied_ = 1.0f;  // reached at the end of the last buffer (ramped, so a change never clicks)
    bool paused_ = false;
    MixLimiter limiter_;
    std::vector<float> mix_;
    std::vector<float> effects_;  // the one-shots of the chunk, before they join the (ducked) beds
    std::vector<float> scratch_;
    float effectsLevel_ = 0.0f;   // the effects' followed peak level
    float duckAttack_ = 1.0f, duckRelease_ = 1.0f;  // per sample
};

}  // namespace dunk
