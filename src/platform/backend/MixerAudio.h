#pragma once
// The real AudioBackend, on SDL2_mixer. Clips (mono 16-bit, any rate) are converted once to the device
// format and kept (a lasting clip already in the device's format is played in place, not copied), keyed by the clip's address and checked against its contents, so a clip that is freed
// and another made at the same address is never mistaken for it. One-shots take a free channel (the
// oldest one-shot is cut when all are busy); looping clips hold theirs until stopped and are never cut.
// The master volume is Mix_MasterVolume, which covers loops (music) as well. Without a sound device it
// opens SDL's "dummy" driver, so the game runs silently; the log says so once.
// The channels play at kHeadroom of their volume and a MixLimiter on the finished mix restores the level,
// so no combination of clips the game plays clips the output.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixLimiter.h"

struct Mix_Chunk;

namespace dunk {

class Log;

struct MixerAudioOptions {
    std::string driver;  // an SDL audio driver to use ("disk" records to a file); empty: SDL's choice
    int frequency = 44100;
    // Output channels asked of the device. The game's clips are mono and never panned, so a mono mix
    // sounds the same and keeps every converted clip at half a stereo copy's size (the menu's music loop
    // alone is 1.8 MB less); SDL spreads it over the device's speakers. A device may give more.
    int outputChannels = 1;
    int channels = 16;  // mixing channels: clips that can sound at once
    int bufferFrames = 1024;
    size_t cacheBytes = 64u * 1024u * 1024u;  // converted clips beyond this are dropped, least recent first
};

class MixerAudio final : public AudioBackend {
public:
    // Null (logged) only when not even the dummy driver opens.
    static std::unique_ptr<MixerAudio> Open(Log& log, const MixerAudioOptions& options = {});
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Returns a voice (for Stop) or -1 when the clip is unusable (logged once) or no channel is free.
    int Play(const AudioClipData& clip, float volume, bool loop) override;
    // Stops that voice; a voice that has already ended (its channel maybe reused since) is left alone.
    void Stop(int voice) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

    float MasterVolume() const { return masterVolume_; }
    void StopAll();
    // Converts the clip now rather than on its first play (a loading screen can warm every clip).
    void Preload(const AudioClipData& clip);
    std::string DriverName() const;
    int OutputChannels() const { return deviceChannels_; }
    bool IsSilentFallback() const { return silentFallback_; }
    int PlayingChannels() const;
    // The share of full scale each channel plays at before the mix's limiter brings the sum back up.
    static constexpr float kHeadroom = 0.5f;

private:
    struct Converted {
        std::string name;
        int sampleRate = 0;
        size_t sampleCount = 0;
        uint64_t signature = 0;
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;  // null when the clip could not be converted (logged once)
        uint64_t lastUsed = 0;
    };

    MixerAudio(Log& log, const MixerAudioOptions& options);
    bool Start();
    Mix_Chunk* ChunkFor(const AudioClipData& clip);
    bool Convert(const AudioClipData& clip, Converted& out);
    void Release(Converted& entry);
    void TrimCache();
    static void PostMix(void* self, uint8_t* stream, int bytes);

    Log& log_;
    MixerAudioOptions options_;
    bool silentFallback_ = false;
    bool audioStarted_ = false;
    int deviceFrequency_ = 0;
    uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    float masterVolume_ = 1.0f;
    uint64_t useCounter_ = 0;
    size_t cachedBytes_ = 0;
    std::vector<int> channelSerial_;  // bumps with every start on the channel; voices carry it
    std::unordered_map<const AudioClipData*, Converted> chunks_;
    MixLimiter limiter_;  // used on the audio thread only, once the device is open
    bool limiting_ = false;
};

}  // namespace dunk
