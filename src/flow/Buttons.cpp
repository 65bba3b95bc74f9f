#include "flow/Buttons.h"

#include "ads/AdFront.h"
#include "flow/StartGame.h"
#include "game/GameMode.h"
#include "hoop/MoveRing.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/PauseController.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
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
    // The volume outlives scene loads; the button keeps to it rather than to a fresh "on".
    soundOn = GetEngine().GetAudio().GlobalVolume() > 0.0f;
    ShowSoundState();
}

void Buttons::PauseOn() {
    // The final win leaves the pause button up over its panel: a judged game has no play to pause, and
    // resuming from that pause would run the finished game on under its panel.
    if (const NextLvl* judgement = nextLvl.Get(); judgement != nullptr && !judgement->startStopGame) {
        GetEngine().GetLog().Info("Pause pressed on a judged level: nothing to pause");
        return;
    }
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
    Engine& engine = GetEngine();
    switch (GameModeOf(engine.ActiveScene(), engine.GetLog())) {
        case GameMode::Standard: LeaveFor("GameLoadLvl"); break;
        case GameMode::Spree: LeaveFor("SpreeModeLoadLvl"); break;
        case GameMode::None: break;
    }
    engine.GetTime().SetTimeScale(1.0f);
}

void Buttons::GameOver() { Reload(); }

void Buttons::MainMenu() {
    LeaveFor("MainMenuLoadLvl");
    GetEngine().GetTime().SetTimeScale(1.0f);
}

void Buttons::MainMenuWithAds() {
    AdFront::BannerHide();
    CancelFreeze();
    GetEngine().GetTime().SetTimeScale(1.0f);
    if (!AdFront::BackToMainMenuWithAds()) Schedule("MainMenuLoadLvl", kLoadDelay);
}

void Buttons::LeaveFor(OperationId<Buttons> loadOperation) {
    AdFront::BannerHide();
    CancelFreeze();
    Schedule(loadOperation, kLoadDelay);
}

void Buttons::CancelFreeze() {
    // Pressed within a second of a judgement, the load would come after the freeze it scheduled, and
    // with time standing still it would never come (or the menu would open frozen).
    if (NextLvl* judgement = nextLvl.Get()) judgement->Cancel("StopTimeScale");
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
        // The new level's first ball comes as the first one of the scene did: when its clock starts.
        supply->isInitCompl = false;
    }
    if (LevelsController* levels = lvlsCtrl.Get()) ++levels->currentLevel;
    if (StartGame* countdown = startGame.Get()) countdown->StartLvl();
    if (MoveRing* hoop = moveRing.Get()) hoop->Move();
}

void Buttons::MainMenuLoadLvl() { GetEngine().LoadScene(scene_names::kMainMenu); }

void Buttons::GameLoadLvl() { GetEngine().LoadScene(scene_names::kGame); }

void Buttons::SpreeModeLoadLvl() { GetEngine().LoadScene(scene_names::kSpree); }

void Buttons::SoundButton() {
    soundOn = !soundOn;
    ShowSoundState();
    GetEngine().GetAudio().SetGlobalVolume(soundOn ? 1.0f : 0.0f);
}

void Buttons::ShowSoundState() {
    Ui& ui = GetEngine().GetUi();
    if (soundOn) {
        ui.Show(soundOnGO.Get());
        ui.Hide(soundOffGO.Get());
    } else {
        ui.Hide(soundOnGO.Get());
        ui.Show(soundOffGO.Get());
    }
}

void Buttons::SoundBtnOn() { GetEngine().GetUi().Show(soundBtnGO.Get()); }

void Buttons::SoundBtnOff() { GetEngine().GetUi().Hide(soundBtnGO.Get()); }

void Buttons::CreateNewBall() { Schedule("CreateBall", kNewBallDelay); }

void Buttons::CreateBall() {
    if (dunk::CreateNewBall* supply = createNewBall.Get()) supply->MakeBall(dunk::CreateNewBall::Turn::Upright);
}

void Buttons::PauseOnFocusLoss() {
    GameObject* object = pauseBtnGO.Get();
    Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
    if (button == nullptr || !button->ActiveAndEnabled()) return;  // paused already, or a panel is up
    // The win panel leaves the pause button up; a judged level has no play to pause.
    if (const NextLvl* judgement = nextLvl.Get(); judgement != nullptr && !judgement->startStopGame) return;
    // The game stands still already (the first-shot tutorial): a pause there would be resumed into a
    // running game under the tutorial.
    if (GetEngine().GetTime().TimeScale() == 0.0f) return;
    GetEngine().GetLog().Info("The window went to the background: game paused");
    button->Click();
}

}  // namespace dunk
