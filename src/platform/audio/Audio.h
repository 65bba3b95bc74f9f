#pragma once
// The audio service: a global volume and a record of every sound played (clip name, object, game time),
// which tests and the summary read. With a backend attached the sounds are also heard.
#include <string>
#include <vector>

#include "platform/audio/AudioClipData.h"

namespace dunk {

class AudioBackend;
class Engine;
class GameObject;

struct PlayRecord {
    std::string clip;
    std::string object;
    double gameTime = 0.0;
    bool loop = false;
};

class Audio {
public:
    explicit Audio(Engine& engine) : engine_(engine) {}

    // Plays `clip` for `source`; returns the backend voice (or -1). An empty clip plays nothing.
    int Play(const AudioClip& clip, const GameObject& source, float volume, bool loop);
    void Stop(int voice);

    float GlobalVolume() const { return globalVolume_; }
    void SetGlobalVolume(float volume);

    // Kept in headless runs (tests, the summary); a windowed game hears its sounds instead of listing them.
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    void SetRecording(bool on) { recording_ = on; }

    void SetBackend(AudioBackend* backend);  // not owned; nullptr detaches

private:
    Engine& engine_;
    AudioBackend* backend_ = nullptr;
    float globalVolume_ = 1.0f;
    std::vector<PlayRecord> plays_;
    bool recording_ = true;
};

}  // namespace dunk
