#pragma once
// The sound device: the engine's real AudioBackend, through which its Audio service plays (a headless run
// has none and is silent). In backend/sdl SDL opens the device and hands its buffers to the game's own
// VoiceMixer, which sums the clips in floating point and limits the sum, so no pile of clips ever clips
// the output. Clips (mono 16-bit, any rate) are resampled once to the
// device rate and kept (a lasting clip already at that rate is played in place, not copied), keyed by the
// clip's address and checked against its contents, so a clip that is freed and another made at the same
// address is never mistaken for it. A streamed clip gets a fresh stream at every play. One-shots take a
// free voice (the oldest one-shot is cut when all are busy); loops and streams hold theirs until stopped
// and are never cut. Without a sound device it opens SDL's "dummy" driver, so the game runs silently; the
// log says so once.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sound/AudioBackend.h"

namespace dunk {

class Log;
class VoiceMixer;

struct SoundDeviceOptions {
    std::string driver;  // an SDL audio driver to use ("disk" records to a file); empty: SDL's choice
    int frequency = 44100;
    // Output channels asked of the device. The game's clips are mono and never panned, so a mono mix
    // sounds the same; SDL spreads it over the device's speakers. A device may give more.
    int outputChannels = 1;
    int channels = 16;  // voices: clips that can sound at once
    int bufferFrames = 1024;
    size_t cacheBytes = 64u * 1024u * 1024u;  // converted clips beyond this are dropped, least recent first
};

class SoundDevice final : public AudioBackend {
public:
    // Null (logged) only when not even the dummy driver opens.
    static std::unique_ptr<SoundDevice> Open(Log& log, const SoundDeviceOptions& options = {});
    ~SoundDevice() override;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Returns a voice (for Stop) or -1 when the clip is unusable (logged once) or no voice is free.
    int Play(const AudioClipData& clip, float volume, bool loop) override;
    // Stops that voice; a voice that has already ended (its slot maybe reused since) is left alone.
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

private:
    struct Converted {
        std::string name;
        int sampleRate = 0;
        size_t sampleCount = 0;
        uint64_t signature = 0;
        std::vector<int16_t> owned;       // the resampled or copied samples, where not played in place
        const int16_t* data = nullptr;    // what plays; null when the clip could not be converted (logged once)
        size_t frames = 0;
        uint64_t lastUsed = 0;
    };

    SoundDevice(Log& log, const SoundDeviceOptions& options);
    bool Start();
    Converted* EntryFor(const AudioClipData& clip);
    bool Convert(const AudioClipData& clip, Converted& out);
    void Release(Converted& entry);
    void TrimCache();
    static void Fill(void* self, uint8_t* stream, int bytes);

    Log& log_;
    SoundDeviceOptions options_;
    bool silentFallback_ = false;
    bool audioStarted_ = false;
    int deviceFrequency_ = 0;
    uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    float masterVolume_ = 1.0f;
    uint64_t useCounter_ = 0;
    size_t cachedBytes_ = 0;
    std::unordered_map<const AudioClipData*, Converted> chunks_;
    uint32_t device_ = 0;                // SDL's id of the open device
    std::unique_ptr<VoiceMixer> mixer_;  // fills the device's buffers on the audio thread once hooked
    bool hooked_ = false;                // set before the device starts, never changed while it runs
};

}  // namespace dunk
