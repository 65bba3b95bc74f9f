#pragma once
// Basket detection and award, on every ball. The ball marks entering the trigger "TopScoreCountMarker"
// (above the ring) and then "BottomScoreCountMarker" (below it); the next frame awards the basket: 2 or 3
// points by the clock (standard game) or by the streak (spree game), the basket count, the score sound, a
// voice line 0.8 s later on a streak, and during a bonus period up to 10 more seconds on the clock (never
// beyond 40) with the added-seconds label. Reaching "MultiplierTrigger" counts the ball as one shot, writes
// the streak flag ScoreSistem.multipl and stops the per-frame work (the marker steps keep answering).
// The goal celebration is optional: without a GoalRing on the controller it is skipped.
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "platform/sound/AudioClipData.h"

namespace dunk {

class CreateNewBall;
class GoalRing;
class ScoreSistem;
class Slider;
class Statistic;
class TimeCounter;

class ScoreCount : public ComponentOf<ScoreCount> {
public:
    static constexpr int32_t kVoiceLineCount = 8;
    static constexpr float kVoiceDelay = 0.8f;  // seconds of game time after a basket

    Handle<ScoreSistem> scoreSistem;         // found at start
    Handle<CreateNewBall> _createNewBall;    // found at start; looked up only
    Handle<GoalRing> goalRing;               // found at start; may be absent
    Handle<Slider> slider;                   // found at start; looked up only
    Handle<GameObject> gameController;       // found at start: "GameController"
    bool getTopMarker = false;               // entered the top marker
    bool getBotMarker = false;               // entered the bottom marker after the top one: award waits
    bool isThisGoalBall = false;             // this ball has scored
    int32_t multipl = 0;                     // copy of ScoreSistem.multipl, refreshed every frame
    Handle<Statistic> statistic;             // found at start
    Handle<TimeCounter> timeCounter;         // found at start
    Handle<GameObject> centralAnchor;        // found at start: "CenterAnchor"
    TemplateRef extraTimeLblPrefab;          // set in the ball template: the added-seconds label
    AudioClip shotScoreSound;                // set in the ball template
    bool writeShootChoise = true;            // not yet counted as a shot
    int32_t randShootVoice = 0;              // index of the last voice line drawn, 0..7
    AudioClip curClip;                       // the voice line drawn last
    AudioClip goodJob, heyLookAtThat, nice, lightApplause, ohYes, ok, yeahILikeThisGame, youreGotIt;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(GameObject& other) override;

    void Init();
    void GiveScore();
    void PlaySound();

    static constexpr OperationEntry<ScoreCount> kOperations[] = {
        {"PlaySound", &ScoreCount::PlaySound},
    };
    static void Describe(TypeBuilder<ScoreCount>& t) { t.Name("ScoreCount"); }

private:
    const AudioClip& VoiceLine(int32_t index) const;
};

}  // namespace dunk
