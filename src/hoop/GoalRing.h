#pragma once
// The goal celebration, on "GameController". A ball through the ring raises `startGoalRing`; the next frame
// answers it by the game mode of the active scene:
//   standard: on a streak (ScoreSistem.multipl 1) the ring effect and the camera shake; always the
//             "+2" label above 10 s on the clock, else "+3" (the points the basket earned);
//   spree:    on a streak the ring effect, "+3" and the shake; otherwise "+2".
// A ring copy lives 0.3 s, a shake 0.16 s (game time: both wait while the time scale is 0); after a shake
// the camera stands at the local position it had when the scene started.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace dunk {

class Animator;
class ScoreSistem;
class TimeCounter;

class GoalRing : public ComponentOf<GoalRing> {
public:
    static constexpr float kRingSeconds = 0.3f;
    static constexpr float kShakeSeconds = 0.16f;
    static constexpr int32_t kThreePointsFrom = 10;  // seconds shown, standard mode

    bool startGoalRing = false;          // a basket waits to be celebrated
    TemplateRef goalRing;                // scene: the ring effect
    Handle<GameObject> mainCam;          // scene: the main camera, with the shake's animation controller
    Handle<Animator> animator;           // found at start on mainCam
    Vec3 startCamPos{0.0f};              // mainCam's local position at start
    Handle<GameObject> goalRingClone;    // the ring copy made last
    Handle<ScoreSistem> scSistem;        // found at start
    Handle<GameObject> centralAnchor;    // scene: the overlay anchor in the middle of the screen
    TemplateRef add2scorePrefab;         // scene: the "+2" label
    TemplateRef add3scorePrefab;         // scene: the "+3" label
    Handle<TimeCounter> timeCounterScript;  // found at start

    void Start() override;
    void Update() override { StartGoalRing(); }

    void StartGoalRing();
    void DestroySprite();
    void StopShakeCamera();

    static constexpr OperationEntry<GoalRing> kOperations[] = {
        {"DestroySprite", &GoalRing::DestroySprite},
        {"StopShakeCamera", &GoalRing::StopShakeCamera},
    };
    static void Describe(TypeBuilder<GoalRing>& t) { t.Name("GoalRing"); }

private:
    void MakeRing();
    void Shake();
    void AddLabel(const TemplateRef& label);
};

}  // namespace dunk
