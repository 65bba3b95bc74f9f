/*
 * Judges the level when its clock shows 0 and stages the result. Start fixes the mode and launches
 * Opening, which fills the handles, waits, and then lets Update call StopGame on each frame.
 * StopGame compares score with target and hands over to LevelCompleted, FinalWin or GameOver,
 * which share the helpers for balls, sounds and the delayed freeze. Two fields carry state between
 * levels: deltaScore, which moves the spree targets, and startStopGame, which allows one judgement
 * and is not raised again by any method here.
 */
#include "match/NextLvl.h"

#include <algorithm>
#include <cmath>

#include "ads/AdFront.h"
#include "match/DecimalText.h"
#include "match/LevelsController.h"
#include "match/MovingHoop.h"
#include "match/PauseController.h"
#include "match/Records.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"

namespace dunk {

namespace {
constexpr int32_t kStandardLevels = Records::kStandardLevels;
// The list has five values: a smaller level count does not compile, and a larger one leaves
// targets of 0, which a score of 0 already meets.
constexpr int32_t kStandardTargets[kStandardLevels] = {30, 80, 140, 210, 300};
// Equal to the last entry of the table above, so meeting the target of level 5 always wins. Change
// the two together.
constexpr int32_t kStandardWinScore = 300;
constexpr int32_t kSpreeLastLevel = Records::kSpreeLevels;
// Equals the level 12 target when deltaScore starts at 0: levels 1–10 add 275 in all, level 11
// adds 75, and 350 + 50 × 12 = 950.
constexpr int32_t kSpreeWinScore = 950;

constexpr Color kCompletedColor{0.145f, 0.667f, 1.0f, 1.0f};
constexpr Color kGameOverColor{1.0f, 0.0f, 0.0f, 1.0f};

Handle<Label> LabelOf(const Handle<GameObject>& object) {
    return object ? object->GetComponent<Label>() : nullptr;
}

// An empty handle is skipped silently, so a scene may lack one of these labels and the rest of the
// result still appears.
void SetText(const Handle<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->text = text;
}

// Standard targets by level; a level outside 1–5 (never reached in play) is held to the nearest one.
int32_t StandardTarget(int32_t level) { return kStandardTargets[std::clamp(level, 1, kStandardLevels) - 1]; }
}  // namespace

void NextLvl::Start() {
    // A scene keeps its mode for the life of its objects: a load destroys them before the next scene is named.
    Engine& engine = GetEngine();
    mode_ = GameModeOf(engine.ActiveScene(), engine.GetLog());
    StartSequence(Opening());
}

// Fills the handles before the wait, so StopGame, which stays shut off until the wait is over,
// finds them looked up.
Sequence NextLvl::Opening() {
    AdFront::BannerShow();

    timeCounter = GetComponent<TimeCounter>();
    pauseController = GetComponent<PauseController>();
    levelsController = GetComponent<LevelsController>();
    scoreSistem = GetComponent<ScoreSistem>();
    statistic = GetComponent<Statistic>();
    moveRing = GetComponent<MovingHoop>();
    youScoreLbl = LabelOf(youScoreGO);
    highScoreLbl = LabelOf(highScoreGO);
    ratioLbl = LabelOf(ratioGO);
    nextLvlTextLbl = LabelOf(nextLvlTextGOLatin);
    lblNextTarget = LabelOf(nextTargetLatin);

    // The trailing space separates the number that LevelCompleted appends, as in "NEXT TARGET:
    // 80".
    nextTargetText = "NEXT TARGET: ";
    gameOverText = "GAME OVER";

    lvl3DtextMesh = lvl3Dtext ? lvl3Dtext->GetComponent<Text3D>() : nullptr;
    if (Text3D* text = lvl3DtextMesh.Get(); text != nullptr && levelsController)
        WriteDecimal(text->text, levelsController->currentLevel);

    // These first targets repeat the rules in StopGame: 30 is the first table entry, and 50 is the
    // spree target of level 1 with a deltaScore of 0.
    if (mode_ == GameMode::Standard) nextTargetTextPublic = 30;
    if (mode_ == GameMode::Spree) nextTargetTextPublic = 50;

    // Until then the clock of level 1 has not started and reads 0, which must not be judged.
    co_await Wait{10.0f};
    startListenStopGame = true;
}

void NextLvl::Update() {
    if (startListenStopGame) StopGame();
}

void NextLvl::FixedUpdate() {
    const double now = GetEngine().GetTime().PhysicsSeconds();
    if (now <= lastTimeIteration) return;
    if (Text3D* text = lvl3DtextMesh.Get(); text != nullptr && levelsController)
        WriteDecimal(text->text, levelsController->currentLevel);
    // Stores when the next refresh is due, not when the last one ran: a refresh at 4.0 s with a
    // delay of 2 blocks further ones until the time passes 6.0 s.
    lastTimeIteration = now + delay;
}

void NextLvl::StopGame() {
    if (mode_ == GameMode::None) return;
    TimeCounter* clock = timeCounter.Get();
    // Only an exact 0 counts, so a clock that went below 0 without showing it would not be judged.
    if (clock == nullptr || clock->timeForShowing != 0 || !startStopGame) return;

    // Without these components the level counts as 1 and the score as 0, which in the standard
    // game ends as "over", since 0 is below 30.
    const int32_t level = levelsController ? levelsController->currentLevel : 1;
    const int32_t score = scoreSistem ? scoreSistem->curScore : 0;

    if (mode_ == GameMode::Standard) {
        if (score >= StandardTarget(level)) {
            // The winning score is tested at every level, not just the last: 310 points on level 3
            // pass the target of 140 and then win the game at once.
            if (score >= kStandardWinScore) {
                FinalWin(mode_, level, score);
            } else if (level <= kStandardLevels - 1) {
                LevelCompleted(mode_, level);
            } else {
                GameOver(mode_, level, score);  // unreachable in play: level 5's target is the winning score
            }
        } else {
            GameOver(mode_, level, score);
        }
    } else {
        // Widened to 64 bits before the sum, so a large deltaScore or level cannot overflow it.
        const int64_t target = static_cast<int64_t>(deltaScore) + 50 * static_cast<int64_t>(level);
        if (score >= target) {
            if (score >= kSpreeWinScore) {
                FinalWin(mode_, level, score);
            } else if (level <= kSpreeLastLevel - 1) {
                LevelCompleted(mode_, level);
            } else {
                GameOver(mode_, level, score);  // the last level reached its target without the winning score
            }
        } else {
            GameOver(mode_, level, score);
        }
    }
    // The clock can still show 0 on the next frame; without this the same outcome would run again,
    // with its sounds and its change to deltaScore.
    startStopGame = false;
}

void NextLvl::LevelCompleted(GameMode mode, int32_t level) {
    Engine& engine = GetEngine();
    Ui& ui = engine.GetUi();
    outcome = "completed";

    if (TimeCounter* clock = timeCounter.Get()) clock->startLvlTimeCount = false;
    ui.Show(nextLvlPanel.Get());
    ui.Show(nextTargetLatin.Get());
    if (GameObject* heading = nextLvlTextGOLatin.Get()) {
        // GameOver gives this same heading another scale and position, so each of the two sets
        // both values in full.
        heading->GetTransform().SetLocalScale(Vec3(1.0f, 1.0f, 1.0f));
        heading->GetTransform().SetLocalPosition(Vec3(0.0f, 201.13f, 0.0f));
    }
    if (PauseController* pause = pauseController.Get()) pause->pauseOn = true;
    if (Label* heading = nextLvlTextLbl.Get()) {
        // "/5" and "/12" are written out and do not follow kStandardLevels and kSpreeLastLevel; a
        // new level count has to be entered here too.
        heading->text = "LEVEL " + std::to_string(level) + (mode == GameMode::Standard ? "/5" : "/12") + " COMPLETED";
        heading->color = kCompletedColor;
    }
    ui.Hide(pauseBtnGO.Get());
    ui.Hide(forceScalePanel.Get());
    ui.Show(nextLvlBtn.Get());
    ui.Hide(playAgainBtn.Get());
    PrintResult();
    if (mode == GameMode::Standard) {
        engine.GetTime().SetTimeScale(0.0f);
    } else {
        // The operation is named by a string that matches its entry in kOperations, so renaming it
        // means changing both places.
        Schedule("StopTimeScale", 1.0f);
    }
    DestroyAllBalls();
    if (mode == GameMode::Standard) {
        deltaScore += 10;
    } else {
        // With a deltaScore of 0 at the start, the steps 5, 10, 15 give targets of 50, 105, 165
        // and 230 for levels 1–4.
        deltaScore += level <= 10 ? 5 * level : 75;
    }
    PlayOnce(horn);
    PlayOnce(automatGameOver);
    PlayOnce(avations);

    // Must come after deltaScore is raised. level is still the completed one, so the extra 50
    // makes this the target StopGame will use for level + 1: after spree level 1 it is 5 + 50 + 50
    // = 105.
    const int32_t next = mode == GameMode::Standard ? StandardTarget(level + 1) : deltaScore + 50 * level + 50;
    SetText(lblNextTarget, nextTargetText + std::to_string(next));
    nextTargetTextPublic = next;
    startExtraTimeCalc = true;

    if (MovingHoop* ring = moveRing.Get()) {
        ring->Reset();
        ring->Stop();
    }
    // Odd levels only, so the spree game shows an ad after levels 1, 3, 5, 7, 9 and 11 and the
    // standard game shows none between levels.
    if (mode == GameMode::Spree && level % 2 == 1) ShowInterstitial();
}

void NextLvl::FinalWin(GameMode mode, int32_t level, int32_t score) {
    Engine& engine = GetEngine();
    outcome = "won";

    ShowInterstitial();
    if (TimeCounter* clock = timeCounter.Get()) clock->startLvlTimeCount = false;
    Schedule("StopTimeScale", 1.0f);
    DestroyAllBalls();
    engine.GetUi().Show(youWinPanel.Get());
    SetText(yourScoreLabel, std::to_string(score));

    Settings& settings = engine.GetSettings();
    const bool standard = mode == GameMode::Standard;
    Records::Raise(settings, standard ? Records::kHighScore : Records::kHighScoreSpreeMode, score);
    const char* levelKey = standard ? Records::kMaxLevel : Records::kMaxLevelSpreeMode;
    // Stores the level itself, because its target was met; GameOver stores the one before.
    Records::Raise(settings, levelKey, level);
    engine.GetLog().Error(std::string(standard ? "MaxLevel saved: " : "MaxLevelSpreeMode saved: ") +
                          std::to_string(Records::Read(settings, levelKey)));

    PlayOnce(horn);
    PlayOnce(automatGameOver);
    PlayOnce(avations);
}

void NextLvl::GameOver(GameMode mode, int32_t level, int32_t score) {
    Engine& engine = GetEngine();
    Ui& ui = engine.GetUi();
    outcome = "over";

    ShowInterstitial();
    if (Statistic* stats = statistic.Get()) stats->WriteStatisticResults();
    if (TimeCounter* clock = timeCounter.Get()) clock->startLvlTimeCount = false;
    ui.Show(nextLvlPanel.Get());
    if (PauseController* pause = pauseController.Get()) pause->pauseOn = true;
    ui.Hide(nextTargetLatin.Get());
    if (GameObject* heading = nextLvlTextGOLatin.Get()) {
        heading->GetTransform().SetLocalScale(Vec3(1.2f, 1.25f, 1.0f));
        heading->GetTransform().SetLocalPosition(Vec3(0.0f, 157.28f, 0.0f));
    }
    if (Label* heading = nextLvlTextLbl.Get()) {
        heading->text = gameOverText;
        heading->color = kGameOverColor;
    }
    ui.Hide(pauseBtnGO.Get());
    ui.Hide(forceScalePanel.Get());
    ui.Hide(nextLvlBtn.Get());
    ui.Show(playAgainBtn.Get());
    PrintResult();
    Schedule("StopTimeScale", 1.0f);
    DestroyAllBalls();
    deltaScore += 2 * level;
    PlayOnce(horn);
    PlayOnce(automatGameOver);
    PlayOnce(foo);

    Settings& settings = engine.GetSettings();
    const bool standard = mode == GameMode::Standard;
    Records::Raise(settings, standard ? Records::kHighScore : Records::kHighScoreSpreeMode, score);
    const char* levelKey = standard ? Records::kMaxLevel : Records::kMaxLevelSpreeMode;
    // The level that just ended missed its goal, so it does not count: a game lost on level 1
    // gives 0, one lost on level 4 gives 3.
    const int32_t completed = level - 1;
    if (standard) {
        Records::Raise(settings, levelKey, completed);
        engine.GetLog().Error("MaxLevel saved: " + std::to_string(Records::Read(settings, levelKey)));
    } else {
        Records::Raise(settings, levelKey, Records::HasInt(settings, levelKey) ? completed : std::clamp(completed, 0, 1000));
        engine.GetLog().Error("levelsController.currentLevel-1: " + std::to_string(completed));
        engine.GetLog().Error("MAX LEVEL SAVED: " + std::to_string(Records::Read(settings, levelKey)));
    }
}

void NextLvl::PrintResult() {
    const int32_t score = scoreSistem ? scoreSistem->curScore : 0;
    SetText(youScoreLbl, std::to_string(score));

    const Settings& settings = GetEngine().GetSettings();
    switch (mode_) {
        case GameMode::Standard: SetText(highScoreLbl, std::to_string(Records::Read(settings, Records::kHighScore))); break;
        case GameMode::Spree:
            SetText(highScoreLbl, std::to_string(Records::Read(settings, Records::kHighScoreSpreeMode)));
            break;
        case GameMode::None: break;
    }

    const int32_t shots = statistic ? statistic->totalShootsInCurGame : 0;
    const int32_t baskets = statistic ? statistic->successShootsInCurGame : 0;
    // A game without shots divides by 1 instead of 0 and shows 0%. Otherwise the share is rounded
    // down by the floor below: 7 baskets from 9 shots are 77.8, shown as 77%.
    const float ratio = static_cast<float>(baskets) / static_cast<float>(shots != 0 ? shots : 1) * 100.0f;
    SetText(ratioLbl, std::to_string(static_cast<int64_t>(std::floor(ratio))) + "%");
}

void NextLvl::StopTimeScale() { GetEngine().GetTime().SetTimeScale(0.0f); }

void NextLvl::ShowInterstitial() { AdFront::ShowInterstitial(); }

void NextLvl::PlayAvationSound() { PlayOnce(avations); }

void NextLvl::PlayFooSound() { PlayOnce(foo); }

// Without an AudioSource on this object the clip is dropped and the outcome carries on.
void NextLvl::PlayOnce(const AudioClip& clip) {
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

void NextLvl::DestroyAllBalls() {
    Engine& engine = GetEngine();
    // Balls are found by their tag alone, so a ball object without the tag "Ball" would outlast
    // the level.
    for (GameObject* ball : engine.FindAllWithTag("Ball")) engine.Destroy(*ball);
}

}  // namespace dunk
