#include "shooting/ShotTriggerController.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "shooting/CreateNewBall.h"
#include "shooting/IsBallInShotTrigger.h"

namespace dunk {

void ShotTriggerController::Start() {
    createNewBall = gameControllerGO ? gameControllerGO->GetComponent<dunk::CreateNewBall>() : nullptr;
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
    ballStayInShotZone = false;
}

void ShotTriggerController::_CreateNewBall() { Schedule("CreateBall", kNextBallDelay); }

void ShotTriggerController::CreateBall() {
    if (ballStayInShotZone || ballInShotZone) return;
    if (!ballPrefab) {
        GetEngine().GetLog().Error("ShotTriggerController: no ball template set; no ball made");
        return;
    }
    Random& random = GetEngine().GetRandom();
    const float x = random.Range(0.0f, 90.0f);
    const float y = random.Range(0.0f, 90.0f);
    const float z = random.Range(0.0f, 90.0f);
    GetEngine().Instantiate(*ballPrefab, bornPos, EulerDegrees(x, y, z));
}

}  // namespace dunk
