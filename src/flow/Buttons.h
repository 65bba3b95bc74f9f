#pragma once
// The in-game buttons of a game scene: one operation per button, bound to it in the scene (pause,
// continue, restart, play again, main menu, next level, sound). Leaving or restarting sets the time scale
// to 1 and loads the scene 0.7 s of game time later; the freeze that a judgement scheduled one second
// ahead is called off, so a press on a result panel, however soon, still leads to the load. The banner
// is hidden before. The sound state is the global volume, which outlives scene loads: the sound button
// shows it from the start of every scene. Sits on the overlay root, and reaches the match state through
// `gameController`.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class CreateNewBall;
class LevelsController;
class MoveRing;
class NextLvl;
class PauseController;
class StartGame;
class TimeCounter;

class Buttons : public ComponentOf<Buttons> {
public:
    Handle<GameObject> gameController;        // scene
    Handle<PauseController> pauseController;  // found at start
    Handle<GameObject> forceScalePanel;       // scene: the power-slider panel
    Handle<GameObject> pauseMenuGO;           // scene: the pause panel
    Handle<GameObject> pauseBtnGO;            // scene: the pause button
    Handle<LevelsController> lvlsCtrl;        // found at start
    Handle<NextLvl> nextLvl;                  // found at start
    Handle<StartGame> startGame;              // found at start
    Handle<TimeCounter> timeCounter;          // found at start
    Handle<dunk::CreateNewBall> createNewBall;  // found at start
    Handle<MoveRing> moveRing;                // found at start
    Handle<GameObject> soundOnGO;             // scene: the sound-on icon
    Handle<GameObject> soundOffGO;            // scene: the sound-off icon
    bool soundOn = true;                      // at start: whether the global volume is up
    Handle<GameObject> soundBtnGO;            // scene: the sound button

    void Start() override;

    void PauseOn();
    void PauseOff();
    void Reload();
    void GameOver();
    void MainMenu();
    // The advert route to the main menu (the result and win panels' main-menu buttons): banner hidden,
    // a pending freeze called off, time scale 1 (the menu needs it), then the ad front's
    // BackToMainMenuWithAds, which may show an interstitial first. Without an ad front, as MainMenu().
    void MainMenuWithAds();
    void StartLvl();
    void SoundButton();
    void SoundBtnOn();
    void SoundBtnOff();
    void CreateNewBall();
    // What losing the window means: a press of the pause button, only while that button is shown, the
    // level is not judged (no pause over a result or win panel) and the game is not standing still.
    void PauseOnFocusLoss();

private:
    void MainMenuLoadLvl();
    void GameLoadLvl();
    void SpreeModeLoadLvl();
    void CreateBall();
    void LeaveFor(OperationId<Buttons> loadOperation);
    void CancelFreeze();
    void ShowSoundState();

public:
    static constexpr OperationEntry<Buttons> kOperations[] = {
        {"PauseOn", &Buttons::PauseOn},
        {"PauseOff", &Buttons::PauseOff},
        {"Reload", &Buttons::Reload},
        {"GameOver", &Buttons::GameOver},
        {"MainMenu", &Buttons::MainMenu},
        {"MainMenuWithAds", &Buttons::MainMenuWithAds},
        {"StartLvl", &Buttons::StartLvl},
        {"MainMenuLoadLvl", &Buttons::MainMenuLoadLvl},
        {"GameLoadLvl", &Buttons::GameLoadLvl},
        {"SpreeModeLoadLvl", &Buttons::SpreeModeLoadLvl},
        {"SoundButton", &Buttons::SoundButton},
        {"SoundBtnOn", &Buttons::SoundBtnOn},
        {"SoundBtnOff", &Buttons::SoundBtnOff},
        {"CreateNewBall", &Buttons::CreateNewBall},
        {"PauseOnFocusLoss", &Buttons::PauseOnFocusLoss},
        {"CreateBall", &Buttons::CreateBall},
    };
    static void Describe(TypeBuilder<Buttons>& t) { t.Name("Buttons"); }
};

}  // namespace dunk
