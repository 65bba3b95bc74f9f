#pragma once
// The audio service: a global volume and a record of the sounds played (clip name, object, game time),
// which tests read. With a backend attached the sounds are also heard. The record keeps the latest plays
// only (at least kKeptPlays), so a headless run that plays for hours holds a fixed amount of memory.
#include <map>
#include <string>
#include <vector>

#include "platform/sound/AudioClipData.h"

namespace dunk {

class AudioBackend;
class GameObject;
class Time;

struct PlayRecord {
    std::string clip;
    std::string object;
    double gameTime = 0.0;
    bool loop = false;
};

class Audio {
public:
    explicit Audio(const Time& time) : time_(time) {}  // the clock the plays are recorded by, which outlives it

    // Plays `clip` for `source`; returns the backend voice (or -1). An empty clip plays nothing.
    int Play(const AudioClip& clip, const GameObject& source, float volume, bool loop);
    void Stop(int voice);

    float GlobalVolume() const { return globalVolume_; }
    void SetGlobalVolume(float volume);

    static constexpr size_t kKeptPlays = 1024;

    // Kept in headless runs (tests); a windowed game hears its sounds instead of listing them. Oldest first;
    // between kKeptPlays and 2 * kKeptPlays entries once that many have been played.
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    // Every play since the start (or the last ClearPlays), including those no longer in Plays().
    size_t PlayCount() const { return dropped_ + plays_.size(); }
    void ClearPlays() {
        plays_.clear();
        dropped_ = 0;
    }
    void SetRecording(bool on) { recording_ = on; }
    // How many times each clip (by name) was started on the backend, so heard, since the start; kept in
    // windowed runs too (one entry per clip the game has, not per play), for the run's summary.
    const std::map<std::string, int, std::less<>>& Heard() const { return heard_; }

    void SetBackend(AudioBackend* backend);  // not owned; nullptr detaches
    // Held: what plays stands still and nothing new starts (an advert is up); recorded plays go on.
    void SetHeld(bool held);
    bool Held() const { return held_; }

private:
    const Time& time_;
    AudioBackend* backend_ = nullptr;
    float globalVolume_ = 1.0f;
    std::vector<PlayRecord> plays_;
    size_t dropped_ = 0;  // plays let go of from the front of plays_
    std::map<std::string, int, std::less<>> heard_;
    bool recording_ = true;
    bool held_ = false;
};

}  // namespace dunk
