/*
 * Plays the countdown as a set of scheduled operations. StartLvl picks the long or the short
 * timeline by level, and both end in HideGoText, which starts the clock and schedules the tutorial
 * request. On level 1 Update watches for a press and swaps the pending long timeline for the short
 * one.
 */
#include "flow/StartGame.h"

#include <cmath>

#include "match/LevelsController.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Ui.h"
#include "tutorial/StartTutor.h"

namespace dunk {

namespace {
constexpr float kReadyDelay = 4.4f;  // level 1, after the intro
constexpr float kGoDelay = 5.9f;
constexpr float kHideGoDelay = 6.7f;
constexpr float kShortGoDelay = 1.5f;  // later levels and the skip, from READY
constexpr float kShortHideGoDelay = 2.3f;
constexpr float kTutorDelay = 0.8f;
// The window closes just when READY is due, so a skip comes before the long timeline has shown a
// label.
constexpr int64_t kSkipWindowUs = static_cast<int64_t>(kReadyDelay * 1e6 + 0.5);
}  // namespace

void StartGame::Start() {
    levelsController = GetComponent<LevelsController>();
    readyText = readyTextLatin;
    goText = goTextLatin;
    // Must follow the lookups above: it reads the level through `levelsController`, and the short
    // timeline shows `readyText` at once.
    StartLvl();
    startLvlTime = GetEngine().GetTime().GameSeconds();
}

int StartGame::CurrentLevel() const { return levelsController ? levelsController->currentLevel : 1; }

void StartGame::StartLvl() {
    const int level = CurrentLevel();
    timeCounter = GetComponent<TimeCounter>();
    if (level == 1) {
        Schedule("ShowReadyText", kReadyDelay);
        Schedule("ShowGoText", kGoDelay);
        Schedule("HideGoText", kHideGoDelay);
    } else {
        ShortCountdown();
    }
}

void StartGame::ShortCountdown() {
    GetEngine().GetUi().Show(readyText.Get());
    Schedule("ShowGoText", kShortGoDelay);
    Schedule("HideGoText", kShortHideGoDelay);
}

void StartGame::Update() {
    if (CurrentLevel() != 1 || isUsedAbortStartAnim) return;
    Engine& engine = GetEngine();
    if (!engine.GetInput().PointerPressed()) return;
    // Compared on the exact microsecond clock, so a press at 4.4 s is outside the window on every run.
    const int64_t startUs = std::llround(startLvlTime * 1e6);
    if (engine.GetTime().GameMicros() >= startUs + kSkipWindowUs) return;
    engine.GetLog().Info("Touch SCREEN");
    // All three must go, or both timelines would run: after a press at 2.0 s the clock starts at
    // 4.3 s, and the old entries would bring GO back at 5.9 s and run the bindings again at 6.7 s.
    Cancel("ShowReadyText");
    Cancel("ShowGoText");
    Cancel("HideGoText");
    timeCounter = GetComponent<TimeCounter>();
    ShortCountdown();
    isUsedAbortStartAnim = true;
}

void StartGame::ShowReadyText() { GetEngine().GetUi().Show(readyText.Get()); }

void StartGame::ShowGoText() {
    Ui& ui = GetEngine().GetUi();
    ui.Show(goText.Get());
    ui.Hide(readyText.Get());
}

void StartGame::HideGoText() {
    GetEngine().GetUi().Hide(goText.Get());
    // The bindings and the tutorial request below go ahead even without a TimeCounter.
    if (TimeCounter* clock = timeCounter.Get()) clock->startLvlTimeCount = true;
    RunBindings(onClockStarted, GetEngine());
    Schedule("StartShowTutor", kTutorDelay);
}

void StartGame::StartShowTutor() {
    if (StartTutor* tutor = GetComponent<StartTutor>()) tutor->startShowTutor = true;
}

}  // namespace dunk
