/*
 * Answers a raised startGoalRing once: Update polls it, StartGoalRing picks the effects and lowers
 * it, and delayed calls to DestroySprite and StopShakeCamera clear up afterwards. ScoreCount
 * raises the flag when a ball passes the bottom marker. The streak and the clock are only read
 * here, from the components on the same object; the points themselves are awarded by ScoreCount.
 */
#include "hoop/GoalRing.h"

#include "game/GameMode.h"
#include "match/ScoreSistem.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Ui.h"

namespace dunk {

void GoalRing::Start() {
    scSistem = GetComponent<ScoreSistem>();
    if (GameObject* camera = mainCam.Get()) {
        animator = camera->GetComponent<Animator>();
        startCamPos = camera->GetTransform().LocalPosition();
    }
    timeCounterScript = GetComponent<TimeCounter>();
    if (!scSistem || !timeCounterScript) {
        GetEngine().GetLog().Error("GoalRing: no ScoreSistem or TimeCounter on its object; baskets are not celebrated");
    }
}

void GoalRing::StartGoalRing() {
    if (!startGoalRing) return;
    const ScoreSistem* score = scSistem.Get();
    const TimeCounter* clock = timeCounterScript.Get();
    Engine& engine = GetEngine();
    if (score != nullptr && clock != nullptr) {
        switch (GameModeOf(engine.ActiveScene(), engine.GetLog())) {
            case GameMode::Standard:
                // ScoreCount writes multipl when a ball reaches the multiplier trigger, so 1 means
                // that the last ball to get there had scored.
                if (score->multipl == 1) {
                    MakeRing();
                    Schedule("DestroySprite", kRingSeconds);
                    Shake();
                }
                // Picks the label by the seconds shown: 11 gives "+2", 10 gives "+3".
                // ScoreCount::GiveScore makes the same choice with its own constants, so a change
                // here must be made there too, or label and points part ways.
                AddLabel(clock->timeForShowing > kThreePointsFrom ? add2scorePrefab : add3scorePrefab);
                break;
            case GameMode::Spree:
                if (score->multipl == 1) {
                    MakeRing();
                    AddLabel(add3scorePrefab);
                    Schedule("DestroySprite", kRingSeconds);
                    Shake();
                } else if (score->multipl == 0) {
                    AddLabel(add2scorePrefab);
                }
                break;
            case GameMode::None: break;
        }
    }
    // Lowered even when nothing could be shown, so a basket is not kept for a later frame. Baskets
    // that raise the flag before the same Update share one celebration.
    startGoalRing = false;
}

void GoalRing::MakeRing() {
    if (!goalRing) return;
    goalRingClone = GetEngine().Instantiate(*goalRing, nullptr);
}

// Each run removes the copy made 0.3 s before it: copies are made at most once a frame and each has its
// own run, so the oldest live copy is the one due. (goalRingClone names only the newest one.)
void GoalRing::DestroySprite() {
    Engine& engine = GetEngine();
    if (!goalRing) return;
    // Copies are recognised by the name the engine gives to copies of this template, and by having
    // no parent, as MakeRing creates them. Another root object with that name would be taken for a
    // ring.
    const std::string name = goalRing->CopyName();
    for (Component* c : engine.LiveComponents()) {
        GameObject& object = c->Object();
        // A copy already marked for destruction can still be listed; passing over it lets a second
        // run in the same frame reach the next copy.
        if (object.Name() == name && !object.DestroyPending() && object.GetTransform().Parent() == nullptr) {
            engine.Destroy(object);
            return;
        }
    }
}

void GoalRing::Shake() {
    if (Animator* shake = animator.Get()) shake->SetEnabled(true);
    Schedule("StopShakeCamera", kShakeSeconds);
}

void GoalRing::StopShakeCamera() {
    // The animator goes off before the position is restored, so that it does not move the camera
    // away again. The shake can be cut off at any offset, hence the explicit return to
    // startCamPos.
    if (Animator* shake = animator.Get()) shake->SetEnabled(false);
    if (GameObject* camera = mainCam.Get()) camera->GetTransform().SetLocalPosition(startCamPos);
}

void GoalRing::AddLabel(const TemplateRef& label) {
    GameObject* anchor = centralAnchor.Get();
    if (anchor == nullptr || !label) {
        GetEngine().GetLog().Error("GoalRing: no centre anchor or no points label; the label is not shown");
        return;
    }
    GetEngine().GetUi().AddChild(*anchor, *label);
}

}  // namespace dunk
