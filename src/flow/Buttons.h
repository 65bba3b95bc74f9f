#pragma once
// The in-game buttons of a game scene: one operation per button, bound to it in the scene (pause,
// continue, restart, play again, main menu, next level, sound). Leaving or restarting sets the time scale
// to 1 first and loads the scene 0.7 s of game time later, so a press on a frozen panel still leads to
// the load; the banner is hidden before. The sound state is not stored: every scene load starts with
// sound on. Sits on the overlay root, and reaches the match state through `gameController`.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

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
    TemplateRef ballPrefab;                   // scene: the ball template
    Vec3 bornPos{-1.0f, 0.47f, -1.9f};        // the spawn point, world units
    Handle<GameObject> soundOnGO;             // scene: the sound-on icon
    Handle<GameObject> soundOffGO;            // scene: the sound-off icon
    bool soundOn = true;
    Handle<GameObject> soundBtnGO;            // scene: the sound button

    void Start() override;

    void PauseOn();
    void PauseOff();
    void Reload();
    void GameOver();
    void MainMenu();
    void StartLvl();
    void SoundButton();
    void SoundBtnOn();
    void SoundBtnOff();
    void CreateNewBall();

    static void Describe(TypeBuilder<Buttons>& t) {
        t.Name("Buttons")
            .Op("PauseOn", &Buttons::PauseOn)
            .Op("PauseOff", &Buttons::PauseOff)
            .Op("Reload", &Buttons::Reload)
            .Op("GameOver", &Buttons::GameOver)
            .Op("MainMenu", &Buttons::MainMenu)
            .Op("StartLvl", &Buttons::StartLvl)
            .Op("MainMenuLoadLvl", &Buttons::MainMenuLoadLvl)
            .Op("GameLoadLvl", &Buttons::GameLoadLvl)
            .Op("SpreeModeLoadLvl", &Buttons::SpreeModeLoadLvl)
            .Op("SoundButton", &Buttons::SoundButton)
            .Op("SoundBtnOn", &Buttons::SoundBtnOn)
            .Op("SoundBtnOff", &Buttons::SoundBtnOff)
            .Op("CreateNewBall", &Buttons::CreateNewBall)
            .Op("CreateBall", &Buttons::CreateBall);
    }

private:
    void MainMenuLoadLvl();
    void GameLoadLvl();
    void SpreeModeLoadLvl();
    void CreateBall();
};

}  // namespace dunk
