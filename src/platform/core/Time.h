#pragma once
// Game time, physics time and unscaled time, counted exactly in integer microseconds since the application
// started (they survive scene loads). Game time advances by the frame time times the time scale; physics
// time advances in fixed 0.02 s steps of game time, as many per frame as game time needs, capped so that a
// long stall cannot spiral.
#include <cstdint>

namespace dunk {

class Time {
public:
    static constexpr int64_t kPhysicsStepUs = 20000;        // 0.02 s
    static constexpr int64_t kMaxFrameUs = 250000;          // a longer frame counts as 0.25 s
    static constexpr int kMaxStepsPerFrame = 13;

    double GameSeconds() const { return static_cast<double>(gameUs_) * 1e-6; }
    double PhysicsSeconds() const { return static_cast<double>(physicsUs_) * 1e-6; }
    double UnscaledSeconds() const { return static_cast<double>(unscaledUs_) * 1e-6; }
    int64_t GameMicros() const { return gameUs_; }
    int64_t PhysicsMicros() const { return physicsUs_; }
    int64_t UnscaledMicros() const { return unscaledUs_; }
    const int64_t* GameClock() const { return &gameUs_; }

    // Scaled and unscaled length of the current frame, in seconds.
    float DeltaTime() const { return static_cast<float>(deltaUs_) * 1e-6f; }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaUs_) * 1e-6f; }
    float PhysicsStep() const { return static_cast<float>(kPhysicsStepUs) * 1e-6f; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Held: game time stands still whatever the time scale (an advert is up); the scale is kept.
    void SetHeld(bool held) { held_ = held; }
    bool Held() const { return held_; }

    int64_t FrameCount() const { return frames_; }

    // The clocks at one moment: what a replay of a game that began mid-run starts from.
    struct Clocks {
        int64_t unscaledUs = 0, gameUs = 0, physicsUs = 0, frames = 0;
        float timeScale = 1.0f;
        friend bool operator==(const Clocks&, const Clocks&) = default;
    };
    Clocks Save() const { return {unscaledUs_, gameUs_, physicsUs_, frames_, timeScale_}; }
    // Sets the clocks (a fresh engine only, before its first frame); the frame's deltas start at zero.
    void Restore(const Clocks& c) {
        unscaledUs_ = c.unscaledUs;
        gameUs_ = c.gameUs;
        physicsUs_ = c.physicsUs;
        frames_ = c.frames;
        SetTimeScale(c.timeScale);
        deltaUs_ = unscaledDeltaUs_ = 0;
    }

    // Engine use: begins a frame of `realSeconds` and returns how many physics steps it needs.
    int BeginFrame(double realSeconds);
    // Engine use: advances physics time by one step.
    void AdvancePhysicsStep() { physicsUs_ += kPhysicsStepUs; }

private:
    int64_t gameUs_ = 0;
    int64_t physicsUs_ = 0;
    int64_t unscaledUs_ = 0;
    int64_t deltaUs_ = 0;
    int64_t unscaledDeltaUs_ = 0;
    int64_t frames_ = 0;
    float timeScale_ = 1.0f;
    bool held_ = false;
};

}  // namespace dunk
