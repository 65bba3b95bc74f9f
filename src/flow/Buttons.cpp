#include "flow/Buttons.h"

#include "ads/AdFront.h"
#include "flow/StartGame.h"
#include "hoop/MoveRing.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/PauseController.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Ui.h"
#include "shooting/CreateNewBall.h"
#include "shooting/ShotTriggerController.h"

namespace dunk {

namespace {
constexpr float kLoadDelay = 0.7f;
constexpr float kNewBallDelay = 2.5f;
}  // namespace

void Buttons::Start() {
    GameObject* controller = gameController.Get();
    if (controller == nullptr) {
        GetEngine().GetLog().Error("Buttons: no game controller set; the match buttons do nothing");
        return;
    }
    pauseController = controller->GetComponent<PauseController>();
    lvlsCtrl = controller->GetComponent<LevelsController>();
    nextLvl = controller->GetComponent<NextLvl>();
    startGame = controller->GetComponent<StartGame>();
    timeCounter = controller->GetComponent<TimeCounter>();
    createNewBall = controller->GetComponent<dunk::CreateNewBall>();
    moveRing = controller->GetComponent<MoveRing>();
}

void Buttons::PauseOn() {
    Ui& ui = GetEngine().GetUi();
    ui.Show(pauseMenuGO.Get());
    ui.Hide(pauseBtnGO.Get());
    ui.Hide(forceScalePanel.Get());
    GetEngine().GetTime().SetTimeScale(0.0f);
    if (PauseController* pause = pauseController.Get()) pause->pauseOn = true;
}

void Buttons::PauseOff() {
    Ui& ui = GetEngine().GetUi();
    ui.Hide(pauseMenuGO.Get());
    ui.Show(pauseBtnGO.Get());
    ui.Show(forceScalePanel.Get());
    GetEngine().GetTime().SetTimeScale(1.0f);
    if (PauseController* pause = pauseController.Get()) pause->pauseOn = false;
}

void Buttons::Reload() {
    const std::string& scene = GetEngine().ActiveScene();
    if (scene == "Game") {
        AdFront::BannerHide();
        Schedule("GameLoadLvl", kLoadDelay);
    } else if (scene == "SpreeModGame") {
        AdFront::BannerHide();
        Schedule("SpreeModeLoadLvl", kLoadDelay);
    }
    GetEngine().GetTime().SetTimeScale(1.0f);
}

void Buttons::GameOver() { Reload(); }

void Buttons::MainMenu() {
    AdFront::BannerHide();
    Schedule("MainMenuLoadLvl", kLoadDelay);
    GetEngine().GetTime().SetTimeScale(1.0f);
}

void Buttons::StartLvl() {
    Ui& ui = GetEngine().GetUi();
    NextLvl* judgement = nextLvl.Get();
    if (judgement != nullptr) ui.Hide(judgement->nextLvlPanel.Get());
    if (TimeCounter* clock = timeCounter.Get()) {
        clock->startGetStTime = true;
        clock->timeForShowing = TimeCounter::totalLvlTime;
    }
    if (judgement != nullptr) {
        judgement->startStopGame = true;
        // A spree level freezes the game one second after its judgement; taken sooner, the next level
        // would freeze in play with no panel to resume from.
        judgement->Cancel("StopTimeScale");
    }
    if (PauseController* pause = pauseController.Get()) pause->pauseOn = false;
    ui.Show(pauseBtnGO.Get());
    ui.Show(forceScalePanel.Get());
    GetEngine().GetTime().SetTimeScale(1.0f);
    if (dunk::CreateNewBall* supply = createNewBall.Get()) {
        if (ShotTriggerController* zone = supply->shotTriggerController.Get()) {
            zone->ballInShotZone = false;
            zone->ballStayInShotZone = false;
        }
    }
    if (LevelsController* levels = lvlsCtrl.Get()) ++levels->currentLevel;
    if (StartGame* countdown = startGame.Get()) countdown->StartLvl();
    if (MoveRing* hoop = moveRing.Get()) hoop->Move();
}

void Buttons::MainMenuLoadLvl() { GetEngine().LoadScene("MainMenu"); }

void Buttons::GameLoadLvl() { GetEngine().LoadScene("Game"); }

void Buttons::SpreeModeLoadLvl() { GetEngine().LoadScene("SpreeModGame"); }

void Buttons::SoundButton() {
    Ui& ui = GetEngine().GetUi();
    soundOn = !soundOn;
    if (soundOn) {
        ui.Show(soundOnGO.Get());
        ui.Hide(soundOffGO.Get());
        GetEngine().GetAudio().SetGlobalVolume(1.0f);
    } else {
        ui.Hide(soundOnGO.Get());
        ui.Show(soundOffGO.Get());
        GetEngine().GetAudio().SetGlobalVolume(0.0f);
    }
}

void Buttons::SoundBtnOn() { GetEngine().GetUi().Show(soundBtnGO.Get()); }

void Buttons::SoundBtnOff() { GetEngine().GetUi().Hide(soundBtnGO.Get()); }

void Buttons::CreateNewBall() { Schedule("CreateBall", kNewBallDelay); }

void Buttons::CreateBall() {
    if (!ballPrefab) {
        GetEngine().GetLog().Error("Buttons: no ball template set; no ball made");
        return;
    }
    GetEngine().Instantiate(*ballPrefab, bornPos, Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace dunk
