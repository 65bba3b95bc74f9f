#pragma once
// The level judgement of a game scene, on the object "GameController". When the level clock shows 0 it
// compares the game's score with the level's target and ends the level in one of three outcomes:
//   completed  result panel with "LEVEL L/5 COMPLETED" (or /12), the next target and the next-level button;
//   won        the win panel with the final score, records stored;
//   over       result panel with "GAME OVER" and the play-again button, records and lifetime totals stored.
// Every outcome stops the clock, destroys every ball, plays three sounds and freezes the game (time scale
// 0, at once or one second later). The mode comes from the scene, decided at Start: the standard game has
// five levels with the targets 30, 80, 140, 210, 300; the spree game twelve with the target deltaScore +
// 50 × level; any other scene is never judged.
// It also runs the opening of the scene (banner, the judgement armed 10 s of game time after the start)
// and refreshes the 3D level number every 2 s of physics time.
#include <cstdint>
#include <string>

#include "game/GameMode.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sound/AudioClipData.h"

namespace dunk {

class Label;
class LevelsController;
class MovingHoop;
class PauseController;
class ScoreSistem;
class Statistic;
class Text3D;
class TimeCounter;

class NextLvl : public ComponentOf<NextLvl> {
public:
    Handle<TimeCounter> timeCounter;
    Handle<GameObject> nextLvlPanel;       // scene: result panel of "completed" and "over"
    Handle<GameObject> pauseBtnGO;         // scene
    Handle<GameObject> forceScalePanel;    // scene: the power-slider panel
    Handle<PauseController> pauseController;
    Handle<LevelsController> levelsController;
    Handle<GameObject> youScoreGO;         // scene
    Handle<Label> youScoreLbl;
    Handle<GameObject> highScoreGO;        // scene
    Handle<Label> highScoreLbl;
    Handle<GameObject> ratioGO;            // scene
    Handle<Label> ratioLbl;
    Handle<GameObject> nextLvlTextGOLatin;  // scene: the heading; text, colour, scale and position per outcome
    std::string gameOverText;
    Handle<Label> nextLvlTextLbl;
    Handle<ScoreSistem> scoreSistem;
    Handle<Statistic> statistic;
    int32_t deltaScore = 0;                // scene value; offset of the spree targets
    Handle<GameObject> nextLvlBtn;         // scene
    Handle<GameObject> playAgainBtn;       // scene
    AudioClip avations;                    // scene: third sound of "completed" and "won"
    AudioClip foo;                         // scene: third sound of "over"
    AudioClip horn;                        // scene: first sound of every outcome
    AudioClip automatGameOver;             // scene: second sound of every outcome
    float hornTime = 1.5f;                 // seconds; kept for the scene, no operation uses it
    Handle<GameObject> mainCamera;         // kept for the scene, no operation uses it
    Handle<MovingHoop> moveRing;           // the hoop mover (MoveRing) on the same object, found at start
    bool startExtraTimeCalc = false;       // set at every completed level; nothing reads it
    Handle<GameObject> nextTargetLatin;    // scene: the next-target label object
    Handle<Label> lblNextTarget;
    std::string nextTargetText;
    int32_t nextTargetTextPublic = 0;      // target of the level being played or about to be played
    Handle<GameObject> guiController;      // kept for the scene, no operation uses it
    Handle<GameObject> youWinPanel;        // scene
    Handle<Label> yourScoreLabel;          // scene: final score on the win panel
    Handle<GameObject> lvl3Dtext;          // scene: carries the 3D level number
    Handle<Text3D> lvl3DtextMesh;
    bool startListenStopGame = false;      // the judgement runs every frame once this is set
    bool startUpdateBanner = false;        // kept for the scene, no operation uses it
    bool startStopGame = true;             // armed: the next frame with the clock at 0 judges the level
    float delay = 2.0f;                    // seconds between refreshes of the 3D level number
    double lastTimeIteration = 0.0;        // physics seconds after which the level number is refreshed

    // Outcome of the last judgement of this scene: "none", "completed", "won" or "over" (for the summary).
    std::string outcome = "none";

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    GameMode mode_ = GameMode::None;  // decided at Start from the scene

    Sequence Opening();
    void StopGame();
    void LevelCompleted(GameMode mode, int32_t level);
    void FinalWin(GameMode mode, int32_t level, int32_t score);
    void GameOver(GameMode mode, int32_t level, int32_t score);
    void PrintResult();
    void StopTimeScale();
    void ShowInterstitial();
    void PlayAvationSound();
    void PlayFooSound();
    void PlayOnce(const AudioClip& clip);
    void DestroyAllBalls();

public:
    static constexpr OperationEntry<NextLvl> kOperations[] = {
        {"StopTimeScale", &NextLvl::StopTimeScale},
        {"ShowInterstitial", &NextLvl::ShowInterstitial},
        {"PlayAvationSound", &NextLvl::PlayAvationSound},
        {"PlayFooSound", &NextLvl::PlayFooSound},
    };
    static void Describe(TypeBuilder<NextLvl>& t) { t.Name("NextLvl"); }
};

}  // namespace dunk
