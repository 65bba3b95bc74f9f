/*
 * Turns one ball's trigger contacts into points, sounds and bonus seconds. OnTriggerEnter only
 * records what happened, in the ball's flags and in the shared statistics, streak and celebration
 * flag; the award itself waits for GiveScore in Update. Init runs before it in each frame, so the
 * award sees a fresh copy of the streak. GiveScore lowers getBotMarker at its end, which keeps one
 * basket from being paid again in the next frame.
 */
#include "hoop/ScoreCount.h"

#include <algorithm>

#include "game/GameMode.h"
#include "hoop/GoalRing.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Ui.h"
#include "shooting/CreateNewBall.h"
#include "shooting/Slider.h"

namespace dunk {

namespace {
constexpr int32_t kPointsAbove10s = 2;
constexpr int32_t kPointsFrom10s = 3;
// GoalRing has its own copy of this limit, kThreePointsFrom, to choose the label; the two must
// stay equal.
constexpr int32_t kLastSecondsFrom = 10;
constexpr int32_t kMaxBonusSeconds = 10;
}  // namespace

void ScoreCount::Start() {
    Engine& engine = GetEngine();
    gameController = engine.Find("GameController");
    if (GameObject* controller = gameController.Get()) {
        scoreSistem = controller->GetComponent<ScoreSistem>();
        _createNewBall = controller->GetComponent<CreateNewBall>();
        goalRing = controller->GetComponent<GoalRing>();
        slider = controller->GetComponent<Slider>();
        statistic = controller->GetComponent<Statistic>();
        timeCounter = controller->GetComponent<TimeCounter>();
    }
    centralAnchor = engine.Find("CenterAnchor");
    if (!scoreSistem || !statistic || !timeCounter) {
        engine.GetLog().Error("ScoreCount: no \"GameController\" with ScoreSistem, Statistic and TimeCounter; baskets are not counted");
    }
}

void ScoreCount::Update() {
    Init();
    GiveScore();
}

const AudioClip& ScoreCount::VoiceLine(int32_t index) const {
    switch (index) {
        case 0: return goodJob;
        case 1: return heyLookAtThat;
        case 2: return nice;
        case 3: return lightApplause;
        case 4: return ohYes;
        case 5: return ok;
        case 6: return yeahILikeThisGame;
        // Covers index 7, the last that Init can draw.
        default: return youreGotIt;
    }
}

// Runs every frame, not once. Each draw takes a number from the engine's shared random source, so
// adding or dropping one shifts what later users of that source get, and a seeded run then plays
// out differently.
void ScoreCount::Init() {
    if (const ScoreSistem* score = scoreSistem.Get()) multipl = score->multipl;
    randShootVoice = GetEngine().GetRandom().Range(0, kVoiceLineCount);
    curClip = VoiceLine(randShootVoice);
}

void ScoreCount::OnTriggerEnter(GameObject& other) {
    const std::string& name = other.Name();
    if (name == "TopScoreCountMarker") {
        getTopMarker = true;
    } else if (name == "BottomScoreCountMarker") {
        // The bottom marker counts only after the top one, so a ball that comes up from below
        // scores nothing.
        if (!getTopMarker) return;
        getBotMarker = true;
        isThisGoalBall = true;
        if (GoalRing* celebration = goalRing.Get()) celebration->startGoalRing = true;
    } else if (name == "MultiplierTrigger") {
        // Only the first contact counts as a shot, however often the ball comes back to this
        // trigger.
        if (writeShootChoise) {
            if (Statistic* stats = statistic.Get()) ++stats->totalShootsInCurGame;
            writeShootChoise = false;
        }
        // Switching the component off ends Update, so a basket must have had its GiveScore frame
        // before the ball gets here.
        SetEnabled(false);
        // Sets the streak for the balls that follow: 1 if this ball has scored, 0 if it missed.
        if (ScoreSistem* score = scoreSistem.Get()) score->multipl = isThisGoalBall ? 1 : 0;
    }
}

void ScoreCount::GiveScore() {
    if (!getBotMarker) return;
    ScoreSistem* score = scoreSistem.Get();
    TimeCounter* clock = timeCounter.Get();
    // Leaves getBotMarker up, so the basket goes on waiting instead of being lost.
    if (score == nullptr || clock == nullptr) return;
    Engine& engine = GetEngine();
    switch (GameModeOf(engine.ActiveScene(), engine.GetLog())) {
        case GameMode::Standard:
            if (clock->timeForShowing > kLastSecondsFrom) {
                score->curScore += kPointsAbove10s;
                engine.GetLog().Info("2 POINS ADDED");
            } else {
                score->curScore += kPointsFrom10s;
                engine.GetLog().Info("3 POINS ADDED");
            }
            break;
        // Gives 2 points without a streak (0 + 2) and 3 on one (1 + 2), in step with the labels
        // GoalRing shows in this mode.
        case GameMode::Spree: score->curScore += multipl + 2; break;
        case GameMode::None: return;  // no match in this scene, nothing to score
    }
    if (Statistic* stats = statistic.Get()) ++stats->successShootsInCurGame;
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(shotScoreSound);
    Schedule("PlaySound", kVoiceDelay);
    if (clock->extraTimePeriod) {
        // With a total of 40, a clock showing 25 gains the full 10 seconds, one showing 34 gains 6
        // and one showing 40 gains none.
        const int32_t total = TimeCounter::totalLvlTime;
        // Never more than 40 on the clock; a clock already above 40 (an odd scene value) gains nothing.
        const int32_t added = clock->timeForShowing + kMaxBonusSeconds <= total
                                  ? kMaxBonusSeconds
                                  : std::max(0, total - clock->timeForShowing);
        clock->extraTime += added;
        GameObject* anchor = centralAnchor.Get();
        // The seconds are already added by now; a missing anchor or template costs only the label.
        if (anchor != nullptr && extraTimeLblPrefab) {
            engine.GetUi().AddChild(*anchor, *extraTimeLblPrefab);
        } else {
            engine.GetLog().Error("ScoreCount: no \"CenterAnchor\" or no added-seconds label; label not shown");
        }
    }
    getBotMarker = false;
}

void ScoreCount::PlaySound() {
    // The streak and the clip are read now, not when the basket was made. They hold the values of
    // the last Update, which stand still once the multiplier trigger has switched the component
    // off.
    if (multipl != 1) return;
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(curClip);
}

}  // namespace dunk
