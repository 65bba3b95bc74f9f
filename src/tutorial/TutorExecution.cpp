/*
 * Follows the tutorial flick across physics steps and, on a separate delay, sets the level clock
 * counting. Start stores the record and gathers the flick controller, the StartTutor and the
 * clock. TutorTouchListener then arms tutorStart while a picked ball is held and finishes the
 * tutorial on a high enough release.
 */
#include "tutorial/TutorExecution.h"

#include "match/Records.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "shooting/ImpulseAndAngleController.h"
#include "tutorial/StartTutor.h"

namespace dunk {

void TutorExecution::Start() {
    Engine& engine = GetEngine();
    // Has to come before CheckTutorAvailability below, which reads this record: with 1 stored, the
    // answer depends on whether a StartTutor was found.
    engine.GetSettings().SetInt(Records::kTutorAvailability, 1);
    const GameObject* camera = engine.Find("MainCamera");
    const GameObject* controller = engine.Find("GameController");
    impulseCtrl = camera != nullptr ? camera->GetComponent<ImpulseAndAngleController>() : nullptr;
    StartTutor* tutor = camera != nullptr ? camera->GetComponent<StartTutor>() : nullptr;
    // The switch sits with the start sequence on the controller; the camera is only looked at first.
    if (tutor == nullptr && controller != nullptr) tutor = controller->GetComponent<StartTutor>();
    startTutor = tutor;
    isTutorAvailable = tutor != nullptr && tutor->CheckTutorAvailability();
    timeCounterScr = controller != nullptr ? controller->GetComponent<TimeCounter>() : nullptr;
    if (!impulseCtrl || !startTutor || !timeCounterScr) {
        engine.GetLog().Error("TutorExecution: no flick shot on MainCamera or no StartTutor/TimeCounter; the flick is not watched");
    }
    Schedule("TutorCompleteSetToFalse", kClockDelay);
}

void TutorExecution::TutorCompleteSetToFalse() {
    TimeCounter* clock = timeCounterScr.Get();
    // A level already judged keeps its clock stopped; only a level still in play is made to count.
    if (clock != nullptr && clock->timeForShowing > 0) clock->startLvlTimeCount = true;
}

void TutorExecution::TutorTouchListener() {
    if (!isTutorAvailable) return;
    const ImpulseAndAngleController* flick = impulseCtrl.Get();
    if (flick == nullptr) return;
    const Input& input = GetEngine().GetInput();
    // tutorStart is tested instead of isItBall because ShootBall clears isItBall when it throws,
    // which may already have happened by this step.
    if (input.PointerReleased() && tutorStart && flick->posFingerUp.y > kReleaseAbove) {
        GetEngine().GetSettings().SetInt(Records::kTutorAvailability, 0);
        tutorStart = false;
        if (StartTutor* tutor = startTutor.Get()) {
            if (GameObject* overlay = tutor->tutorGO.Get()) overlay->SetActive(false);
        }
    }
    // Placed after the release test, so a release counts only when an earlier step saw the ball
    // held.
    if (input.PointerHeld() && flick->isItBall) tutorStart = true;
}

}  // namespace dunk
