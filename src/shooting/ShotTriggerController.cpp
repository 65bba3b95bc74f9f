/*
 * Turns the zone's enter and leave events into delayed requests for the next ball. Enter and stay
 * raise the zone flags; leave clears them and schedules CreateBall, which reads them again once
 * the delay has run out.
 */
#include "shooting/ShotTriggerController.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "shooting/CreateNewBall.h"
#include "shooting/IsBallInShotTrigger.h"

namespace dunk {

void ShotTriggerController::Start() {
    createNewBall = gameControllerGO ? gameControllerGO->GetComponent<dunk::CreateNewBall>() : nullptr;
    if (!createNewBall) GetEngine().GetLog().Error("ShotTriggerController: no ball supply on the game controller");
}

void ShotTriggerController::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Ball")) return;
    if (IsBallInShotTrigger* flag = other.GetComponent<IsBallInShotTrigger>()) flag->ballInShotZone = true;
    ballInShotZone = true;
}

void ShotTriggerController::OnTriggerStay(GameObject& other) {
    if (other.CompareTag("Ball")) ballStayInShotZone = true;
}

void ShotTriggerController::OnTriggerLeave(GameObject& other) {
    if (!other.CompareTag("Ball")) return;
    _CreateNewBall();
    if (IsBallInShotTrigger* flag = other.GetComponent<IsBallInShotTrigger>()) flag->ballInShotZone = false;
    ballInShotZone = false;
    // Another ball still inside raises this flag again at its next stay report, so CreateBall
    // still finds the zone taken.
    ballStayInShotZone = false;
}

void ShotTriggerController::_CreateNewBall() { Schedule("CreateBall", kNextBallDelay); }

void ShotTriggerController::CreateBall() {
    // A ball that came in during the delay cancels this request; its own leave schedules the next
    // one.
    if (ballStayInShotZone || ballInShotZone) return;
    if (dunk::CreateNewBall* supply = createNewBall.Get()) supply->MakeBall(dunk::CreateNewBall::Turn::Random);
}

}  // namespace dunk
