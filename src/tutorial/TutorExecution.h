#pragma once
// Watches the first flick while the tutorial is up: a press that picks the ball followed by a release
// whose release point lies higher than 0.8 (world y) marks the tutorial done ("TutorAvailability" 0) and
// hides the overlay. It stores 1 when it starts, so it belongs on the overlay, which only starts when the
// tutorial is shown. 5 s of game time after it starts it makes sure the level clock runs.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class ImpulseAndAngleController;
class StartTutor;
class TimeCounter;

class TutorExecution : public ComponentOf<TutorExecution> {
public:
    static constexpr float kReleaseAbove = 0.8f;  // world y
    static constexpr float kClockDelay = 5.0f;    // game seconds

    Handle<ImpulseAndAngleController> impulseCtrl;  // on "MainCamera"
    bool tutorStart = false;                        // the player has pressed on the ball
    Handle<TimeCounter> timeCounterScr;             // on "GameController"
    Handle<StartTutor> startTutor;                  // on "MainCamera", else on "GameController"
    bool isTutorAvailable = false;

    void Start() override;
    void FixedUpdate() override { TutorTouchListener(); }

    void TutorTouchListener();
    void TutorCompleteSetToFalse();

    static constexpr OperationEntry<TutorExecution> kOperations[] = {
        {"TutorCompleteSetToFalse", &TutorExecution::TutorCompleteSetToFalse},
    };
    static void Describe(TypeBuilder<TutorExecution>& t) { t.Name("TutorExecution"); }
};

}  // namespace dunk
