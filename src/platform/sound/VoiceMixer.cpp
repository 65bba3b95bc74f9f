/*
 * Mixes a fixed set of voice slots into 16-bit output. Play claims a slot, and Start hands back a
 * number that Stop can later match against it. Mix then cuts each device buffer into chunks, and
 * MixChunk sums the voices, ducks the beds, ramps the master volume and runs the limiter. Voice
 * state is guarded by mutex_, so Claim, Start and MixChunk expect the caller to hold it. Streams
 * taken out of a slot are moved to objects that outlive the lock, so freeing one does not hold up
 * the callback.
 */
#include "platform/sound/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace dunk {

namespace {
constexpr size_t kChunkFrames = 512;
// Serials stay below 2^24, so the largest voice number, (2^24 - 1) * 64 + 63 = 2^30 - 1, fits a
// 32-bit int.
constexpr int kSerialWrap = 1 << 24;
constexpr float kSampleScale = 1.0f / 32768.0f;
}  // namespace

VoiceMixer::VoiceMixer(int sampleRate, int outputChannels, int voices, const MixLimiterOptions& limits)
    : sampleRate_(std::max(sampleRate, 1)),
      channels_(std::clamp(outputChannels, 1, 8)),
      voices_(static_cast<size_t>(std::clamp(voices, 1, kMaxVoices))),
      limiter_(sampleRate_, limits),
      mix_(kChunkFrames, 0.0f),
      effects_(kChunkFrames, 0.0f),
      scratch_(kChunkFrames, 0.0f) {
    const float rate = static_cast<float>(sampleRate_);
    // Attack is the share of the remaining gap closed per sample, release the factor the level
    // keeps per sample, with time constants of 15 ms and 350 ms whatever the sample rate.
    duckAttack_ = 1.0f - std::exp(-1.0f / (0.015f * rate));
    duckRelease_ = std::exp(-1.0f / (0.35f * rate));
}

int VoiceMixer::Claim() {
    int oldest = -1;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (!v.active) return static_cast<int>(i);
        const bool endless = v.loop || v.stream;
        if (!endless && (oldest < 0 || v.started < voices_[static_cast<size_t>(oldest)].started)) oldest = static_cast<int>(i);
    }
    return oldest;
}

int VoiceMixer::Start(int index, float volume, bool loop) {
    Voice& v = voices_[static_cast<size_t>(index)];
    v.position = 0;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.active = true;
    v.started = ++startCounter_;
    v.serial = (v.serial + 1) % kSerialWrap;
    // Slot 5 on its third start gives 3 * 64 + 5 = 197; Stop gets the slot back as 197 % 64 and
    // the serial as 197 / 64.
    return v.serial * kMaxVoices + index;
}

int VoiceMixer::Play(const int16_t* samples, size_t count, float volume, bool loop) {
    // An empty loop has to be refused here: MixChunk would advance by 0 samples for ever, holding
    // the lock.
    if (samples == nullptr || count == 0) return -1;
    std::unique_ptr<AudioStream> replaced;  // a cut voice's stream (none: streams are never cut) goes after the lock
    std::lock_guard<std::mutex> lock(mutex_);
    const int index = Claim();
    if (index < 0) return -1;
    Voice& v = voices_[static_cast<size_t>(index)];
    replaced = std::move(v.stream);
    v.samples = samples;
    v.count = count;
    return Start(index, volume, loop);
}

int VoiceMixer::Play(std::unique_ptr<AudioStream> stream, float volume) {
    if (!stream) return -1;
    std::unique_lock<std::mutex> lock(mutex_);
    const int index = Claim();
    if (index < 0) return -1;
    Voice& v = voices_[static_cast<size_t>(index)];
    std::swap(v.stream, stream);  // the slot's old stream, if any, is freed after the lock
    v.samples = nullptr;
    v.count = 0;
    const int voice = Start(index, volume, true);
    lock.unlock();
    return voice;
}

void VoiceMixer::Stop(int voice) {
    if (voice < 0) return;
    const size_t index = static_cast<size_t>(voice % kMaxVoices);
    std::unique_ptr<AudioStream> ended;
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= voices_.size()) return;
    Voice& v = voices_[index];
    if (!v.active || v.serial != voice / kMaxVoices) return;
    v.active = false;
    v.samples = nullptr;
    ended = std::move(v.stream);
}

void VoiceMixer::StopAll() {
    std::vector<std::unique_ptr<AudioStream>> ended;
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        v.active = false;
        v.samples = nullptr;
        if (v.stream) ended.push_back(std::move(v.stream));
    }
}

void VoiceMixer::StopUsing(const int16_t* samples, size_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        // v.samples stays at the clip's start while position moves, so comparing it alone finds a
        // voice however far it has played.
        if (v.active && v.samples != nullptr && v.samples >= samples && v.samples < samples + count) {
            v.active = false;
            v.samples = nullptr;
        }
    }
}

void VoiceMixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::SetPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
}

int VoiceMixer::Playing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_) n += v.active ? 1 : 0;
    return n;
}

void VoiceMixer::MixChunk(float* mix, size_t frames) {
    float* effects = effects_.data();
    std::fill(mix, mix + frames, 0.0f);
    std::fill(effects, effects + frames, 0.0f);
    for (Voice& v : voices_) {
        if (!v.active) continue;
        if (v.stream) {
            v.stream->Render(scratch_.data(), frames);
            for (size_t i = 0; i < frames; ++i) mix[i] += scratch_[i] * v.volume;
            continue;
        }
        float* to = v.loop ? mix : effects;
        const float gain = v.volume * kSampleScale;
        size_t i = 0;
        while (i < frames) {
            // A loop may go round several times in a chunk: from position 0, 200 samples fill 512
            // frames as 200, 200 and 112, leaving position at 112.
            const size_t run = std::min(frames - i, v.count - v.position);
            const int16_t* from = v.samples + v.position;
            for (size_t k = 0; k < run; ++k) to[i + k] += static_cast<float>(from[k]) * gain;
            i += run;
            v.position += run;
            if (v.position >= v.count) {
                if (!v.loop) {
                    v.active = false;
                    v.samples = nullptr;
                    break;
                }
                v.position = 0;
            }
        }
    }
    // The beds duck under the effects; the master volume moves over the buffer, not in one step.
    const float from = masterApplied_, step = (master_ - masterApplied_) / static_cast<float>(frames);
    for (size_t i = 0; i < frames; ++i) {
        const float level = std::abs(effects[i]);
        effectsLevel_ = level > effectsLevel_ ? effectsLevel_ + (level - effectsLevel_) * duckAttack_ : effectsLevel_ * duckRelease_;
        if (effectsLevel_ < 1e-6f) effectsLevel_ = 0.0f;  // a level decaying for ever would end in slow denormals
        // An effects level of 0.125 is half the reference and gives the beds a gain of 0.75; from
        // 0.25 up it stays at 0.5.
        const float duck = 1.0f - (1.0f - kDuckDepth) * std::min(effectsLevel_ / kDuckReference, 1.0f);
        // Using i + 1 makes the chunk's last sample land on the new master volume, where the next
        // chunk starts.
        mix[i] = (mix[i] * duck + effects[i]) * (from + step * static_cast<float>(i + 1));
    }
    masterApplied_ = master_;
    limiter_.Process(mix, frames);
}

void VoiceMixer::Mix(int16_t* out, size_t frames) {
    const size_t channels = static_cast<size_t>(channels_);
    std::lock_guard<std::mutex> lock(mutex_);
    // Returning before MixChunk leaves the positions, the duck level and the limiter's delayed
    // samples as they are, so sound resumes where it stood.
    if (paused_) {
        std::fill(out, out + frames * channels, int16_t{0});
        return;
    }
    for (size_t done = 0; done < frames;) {
        // mix_, effects_ and scratch_ hold kChunkFrames samples, so a larger buffer is mixed in
        // pieces: 1200 frames as 512, 512 and 176.
        const size_t n = std::min(kChunkFrames, frames - done);
        MixChunk(mix_.data(), n);
        int16_t* to = out + done * channels;
        for (size_t i = 0; i < n; ++i) {
            const auto s = static_cast<int16_t>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
            for (size_t c = 0; c < channels; ++c) to[i * channels + c] = s;
        }
        done += n;
    }
}

}  // namespace dunk
