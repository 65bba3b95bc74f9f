#pragma once
// The extra-time panel's own timeline, counted in game time from its first frame (Init):
//   0.6 s  the announcement sound
//   2.0 s  the second label's text goes (its label is disabled)
//   2.2 s  the main label gets a new position tween, (0, 0) → (0, 312) overlay units in 0.8 s, and its
//          tween player plays forward: the label rises
//   3.0 s  the main label gets a new scale tween, 1.1 ↔ 1.3 ping-pong in 0.4 s, and the bonus period opens
//          (TimeCounter.extraTimePeriod on "GameController")
//   6.0 s  the period closes, with the closing sound
//   6.5 s  the panel removes itself
// While the shared flag is up, every panel on screen ticks once a second on its own clock (ticTime), the
// first tick in the first frame it sees the flag. All sounds play on the panel's audio source.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sound/AudioClipData.h"

namespace dunk {

class Label;
class TimeCounter;
class TweenPlayer;
class TweenPosition;
class TweenScale;

class ExtraTimeController : public ComponentOf<ExtraTimeController> {
public:
    static constexpr float kSoundAt = 0.6f, kHideAddedAt = 2.0f, kRiseAt = 2.2f, kPulseAt = 3.0f, kEndAt = 6.0f,
                           kDestroyAt = 6.5f;
    static constexpr float kRiseBy = 312.0f;  // overlay units
    static constexpr float kRiseSeconds = 0.8f;
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kPulseLargest = 1.3f;  // the title's largest scale, at the top of its pulse

    Handle<GameObject> extraTimeLbl;   // set in the template: label, position and scale tween, tween player
    Handle<TweenPlayer> pt;            // found at init on extraTimeLbl
    Handle<TweenPosition> tp;
    Handle<TweenScale> ts;
    Handle<GameObject> addedTimeLbl;   // set in the template: the second label
    Handle<Label> addedTimeUIlbl;      // found at init
    AudioClip extraTimeSound;          // set in the template
    AudioClip dzinSound;
    AudioClip ticSound;
    Handle<TimeCounter> timeCounter;   // found at init on "GameController"
    bool isInitCompl = false;
    float delay = 1.0f;                // seconds between ticks
    float ticTime = 0.0f;              // game seconds: earliest next tick

    void Update() override;
    void Init();

    void PlaySound();
    void DeactivateAddTimeLbl();
    void ExtraTimeLbl();
    void PulseExtraTime();
    void EndExtraTimePeriod();
    void Destroy();

    static constexpr OperationEntry<ExtraTimeController> kOperations[] = {
        {"PlaySound", &ExtraTimeController::PlaySound},
        {"DeactivateAddTimeLbl", &ExtraTimeController::DeactivateAddTimeLbl},
        {"ExtraTimeLbl", &ExtraTimeController::ExtraTimeLbl},
        {"PulseExtraTime", &ExtraTimeController::PulseExtraTime},
        {"EndExtraTimePeriod", &ExtraTimeController::EndExtraTimePeriod},
        {"Destroy", &ExtraTimeController::Destroy},
    };
    static void Describe(TypeBuilder<ExtraTimeController>& t) { t.Name("ExtraTimeController"); }

private:
    void Play(const AudioClip& clip);
};

}  // namespace dunk
