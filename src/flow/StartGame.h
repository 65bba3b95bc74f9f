#pragma once
// The READY/GO countdown that opens every level, on "GameController". Level 1: READY at 4.4 s, GO at
// 5.9 s, GO hidden and the level clock started at 6.7 s (after the intro); later levels: READY at once,
// GO at 1.5 s, clock at 2.3 s. 0.8 s after the clock starts it raises the tutorial request. A press in
// the first 4.4 s of level 1 cuts the wait: READY at once and the short timeline from there (once per
// scene). All delays are scaled game time, so a pause holds the countdown. When the clock starts it also
// runs the scene's `onClockStarted` bindings: once per level, at the start of its 40-second clock.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Binding.h"

namespace dunk {

class LevelsController;
class TimeCounter;

class StartGame : public ComponentOf<StartGame> {
public:
    Handle<GameObject> readyTextLatin;  // scene: the READY label, hidden at start
    Handle<GameObject> goTextLatin;     // scene: the GO label, hidden at start
    Handle<GameObject> readyText;       // taken from readyTextLatin at start
    Handle<GameObject> goText;          // taken from goTextLatin at start
    Handle<TimeCounter> timeCounter;    // found in StartLvl
    Handle<LevelsController> levelsController;  // found at start
    double startLvlTime = 0.0;          // game seconds when the component started
    bool isUsedAbortStartAnim = false;  // the skip of the first countdown has been used
    std::vector<Binding> onClockStarted;  // scene: run each time a level's clock starts

    void Start() override;
    void Update() override;

    // Runs the countdown of the current level.
    void StartLvl();
    void ShowReadyText();
    void ShowGoText();
    void HideGoText();
    void StartShowTutor();

    static constexpr OperationEntry<StartGame> kOperations[] = {
        {"StartLvl", &StartGame::StartLvl},
        {"ShowReadyText", &StartGame::ShowReadyText},
        {"ShowGoText", &StartGame::ShowGoText},
        {"HideGoText", &StartGame::HideGoText},
        {"StartShowTutor", &StartGame::StartShowTutor},
    };
    static void Describe(TypeBuilder<StartGame>& t) { t.Name("StartGame"); }

private:
    int CurrentLevel() const;
    void ShortCountdown();
};

}  // namespace dunk
