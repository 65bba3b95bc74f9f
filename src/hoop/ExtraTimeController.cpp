/*
 * Runs one bonus-period panel from delayed calls: the first Update finds the label parts and the
 * clock and schedules the later steps by name. After that Update only does the ticking, gated by
 * the flag on the shared TimeCounter that PulseExtraTime raises and EndExtraTimePeriod lowers.
 * Steps look up their own handles when they run, so a missing part costs only the steps that use
 * it.
 */
#include "hoop/ExtraTimeController.h"

#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Label.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/Ui.h"

namespace dunk {

void ExtraTimeController::Update() {
    Init();
    TimeCounter* clock = timeCounter.Get();
    if (clock == nullptr || !clock->extraTimePeriod) return;
    const float now = static_cast<float>(GetEngine().GetTime().GameSeconds());
    // ticTime starts at 0, so the first frame with the flag up ticks at once. The next tick counts
    // from this frame, not from the planned time: a tick at 20.02 s allows the next one after
    // 21.02 s.
    if (now > ticTime) {
        Play(ticSound);
        ticTime = now + delay;
    }
}

void ExtraTimeController::Init() {
    if (isInitCompl) return;
    if (GameObject* label = extraTimeLbl.Get()) {
        pt = label->GetComponent<TweenPlayer>();
        tp = label->GetComponent<TweenPosition>();
        ts = label->GetComponent<TweenScale>();
    }
    if (GameObject* added = addedTimeLbl.Get()) addedTimeUIlbl = added->GetComponent<Label>();
    if (GameObject* controller = GetEngine().Find("GameController")) timeCounter = controller->GetComponent<TimeCounter>();
    if (!timeCounter) GetEngine().GetLog().Error("ExtraTimeController: no TimeCounter on \"GameController\"; no bonus period");
    // The delays all start from this one call, so the constants are points on a common timeline,
    // not gaps between steps. isInitCompl keeps later frames from scheduling the set again.
    Schedule("PlaySound", kSoundAt);
    Schedule("DeactivateAddTimeLbl", kHideAddedAt);
    Schedule("ExtraTimeLbl", kRiseAt);
    Schedule("PulseExtraTime", kPulseAt);
    Schedule("EndExtraTimePeriod", kEndAt);
    Schedule("Destroy", kDestroyAt);
    isInitCompl = true;
}

void ExtraTimeController::Play(const AudioClip& clip) {
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

void ExtraTimeController::PlaySound() { Play(extraTimeSound); }

void ExtraTimeController::DeactivateAddTimeLbl() {
    if (Label* label = addedTimeUIlbl.Get()) label->SetEnabled(false);
}

void ExtraTimeController::ExtraTimeLbl() {
    GameObject* label = extraTimeLbl.Get();
    if (label == nullptr) return;
    // The old tween goes first, so that it does not compete with the new one for the label's
    // position; tp then names the new one.
    if (TweenPosition* old = tp.Get()) GetEngine().Destroy(*old);
    TweenPosition& rise = label->AddComponent<TweenPosition>();
    rise.from = Vec3(0.0f);
    rise.to = Vec3(0.0f, kRiseBy, 0.0f);
    rise.duration = kRiseSeconds;
    rise.style = TweenStyle::Once;
    tp = rise;
    if (TweenPlayer* player = pt.Get()) player->PlayForward();
}

void ExtraTimeController::PulseExtraTime() {
    if (GameObject* label = extraTimeLbl.Get()) {
        if (TweenScale* old = ts.Get()) GetEngine().Destroy(*old);
        TweenScale& pulse = label->AddComponent<TweenScale>();
        pulse.from = Vec3(1.1f, 1.1f, 1.0f);
        pulse.to = Vec3(kPulseLargest, kPulseLargest, 1.0f);
        pulse.duration = kPulseSeconds;
        pulse.style = TweenStyle::PingPong;
        ts = pulse;
    }
    // Stands outside the label check, so the period opens even when there is no label to pulse.
    if (TimeCounter* clock = timeCounter.Get()) clock->extraTimePeriod = true;
}

void ExtraTimeController::EndExtraTimePeriod() {
    // One shared flag, not a count of panels: lowering it ends the period for every panel.
    if (TimeCounter* clock = timeCounter.Get()) clock->extraTimePeriod = false;
    Play(dzinSound);
}

void ExtraTimeController::Destroy() { GetEngine().GetUi().DestroyObject(Object()); }

}  // namespace dunk
