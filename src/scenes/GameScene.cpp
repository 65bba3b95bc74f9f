#include "scenes/GameScene.h"

#include <memory>

#include "assets/SoundBank.h"
#include "flow/Buttons.h"
#include "flow/QuitScript.h"
#include "flow/StartCameraMoveController.h"
#include "flow/StartGame.h"
#include "hoop/ExtraTimeCreator.h"
#include "hoop/GoalRing.h"
#include "hoop/MoveRing.h"
#include "localization/GameLocalization.h"
#include "localization/LanguageRule.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/PauseController.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Animator.h"
#include "platform/ui/Label.h"
#include "scenes/BallTemplate.h"
#include "scenes/Celebration.h"
#include "scenes/Court.h"
#include "scenes/CourtPhysics.h"
#include "scenes/GameHud.h"
#include "scenes/MainBoard.h"
#include "scenes/ServiceObjects.h"
#include "scenes/TutorialOverlay.h"
#include "shooting/CreateNewBall.h"
#include "shooting/Slider.h"
#include "tutorial/StartTutor.h"

namespace dunk {

namespace {
// The judgement's four clips, from the sound bank (made once per run).
struct JudgementClips {
    AudioClip horn, automatGameOver, avations, foo;
};

JudgementClips Judgement(Log& log) {
    return {SoundBank::Get("horn", log), SoundBank::Get("buzzer", log), SoundBank::Get("cheer", log),
            SoundBank::Get("boo", log)};
}
}  // namespace

void BuildGameScene(Engine& engine) {
    // The controller object carries the match state; its components find each other on it.
    GameObject& controller = engine.CreateObject("GameController");
    controller.AddComponent<LevelsController>();
    controller.AddComponent<PauseController>();
    ScoreSistem& score = controller.AddComponent<ScoreSistem>();
    controller.AddComponent<Statistic>();
    TimeCounter& clock = controller.AddComponent<TimeCounter>();
    clock.timeForShowing = TimeCounter::totalLvlTime;  // what the clock text shows before it runs
    NextLvl& judgement = controller.AddComponent<NextLvl>();
    CreateNewBall& supply = controller.AddComponent<CreateNewBall>();
    Slider& slider = controller.AddComponent<Slider>();
    MoveRing& moveRing = controller.AddComponent<MoveRing>();
    GoalRing& celebration = controller.AddComponent<GoalRing>();
    StartGame& countdown = controller.AddComponent<StartGame>();
    StartCameraMoveController& intro = controller.AddComponent<StartCameraMoveController>();
    controller.AddComponent<StartTutor>();
    controller.AddComponent<AudioSource>();

    const CourtObjects court = BuildCourt(engine, controller);
    BuildMainBoard(engine, controller);
    const HudObjects hud = BuildGameHud(engine, controller);
    const TemplateRef ball = MakeBallTemplate(engine);
    const CourtPhysicsObjects physics = AddCourtPhysicsAndShooting(engine, court, controller, hud.root, ball);
    BuildTutorialOverlay(engine, *hud.root, controller);

    // The celebration: labels under the centre anchor, the glow on the rim, the shake on the main camera.
    celebration.goalRing = MakeGoalRingTemplate(*court.rim);
    celebration.mainCam = court.mainCamera;
    celebration.centralAnchor = physics.centerAnchor;
    celebration.add2scorePrefab = MakePointsLabelTemplate("Add2Score", celebration::kTwoPoints);
    celebration.add3scorePrefab = MakePointsLabelTemplate("Add3Score", celebration::kThreePoints);
    Animator& shake = court.mainCamera->AddComponent<Animator>();
    shake.clip = CameraShake(court.mainCamera->GetTransform().LocalPosition());
    shake.SetEnabled(false);

    // The bonus periods: the start sequence runs SetPeriodNumbers through its "clock started" bindings,
    // so the panel times are drawn once per level, as its 40-second clock starts.
    GameObject& bonus = engine.CreateObject("ExtraTimeCreator");
    ExtraTimeCreator& creator = bonus.AddComponent<ExtraTimeCreator>();
    creator.centerAnchor = physics.centerAnchor;
    creator.extraTimePanelPrefab = MakeExtraTimePanelTemplate(engine);
    countdown.onClockStarted.push_back({bonus, "SetPeriodNumbers"});

    slider.sliderMask = hud.sliderMask;
    slider.gameController = controller;
    score.score3Dtext = court.score3Dtext;
    moveRing.ring = court.hoop;
    supply.shotTriggerController = court.shotZone->GetComponent<ShotTriggerController>();

    judgement.nextLvlPanel = hud.nextLvlPanel;
    judgement.pauseBtnGO = hud.pauseBtn;
    judgement.forceScalePanel = hud.forceScalePanel;
    judgement.youScoreGO = hud.youScore;
    judgement.highScoreGO = hud.highScore;
    judgement.ratioGO = hud.ratio;
    // The judgement writes the headline and the countdown shows GO in the family the player reads; the
    // language rule picks it here as GameLocalization will when it starts.
    const bool cirilic = LanguageRule::FamilyOf(LanguageRule::TextSetFor(engine)) == LabelFamily::Cirilic;
    auto ofFamily = [cirilic](const LabelPair& pair) { return cirilic ? pair.cirilic : pair.latin; };
    judgement.nextLvlTextGOLatin = ofFamily(hud.localized[GameLocalization::kHeadlineRow]);
    judgement.nextLvlBtn = hud.nextLvlBtn;
    judgement.playAgainBtn = hud.playAgainBtn;
    judgement.nextTargetLatin = hud.nextTarget;
    judgement.guiController = hud.root;
    judgement.youWinPanel = hud.youWinPanel;
    judgement.yourScoreLabel = hud.yourScoreLabel;
    judgement.lvl3Dtext = court.lvl3Dtext;
    judgement.mainCamera = court.mainCamera;
    const JudgementClips clips = Judgement(engine.GetLog());
    judgement.horn = clips.horn;
    judgement.automatGameOver = clips.automatGameOver;
    judgement.avations = clips.avations;
    judgement.foo = clips.foo;

    countdown.readyTextLatin = hud.readyText;
    countdown.goTextLatin = ofFamily(hud.localized[GameLocalization::kGoRow]);

    GameLocalization& texts = hud.root->AddComponent<GameLocalization>();
    for (int row = 0; row < GameLocalization::kLabelCount; ++row) {
        texts.*GameLocalization::ObjectsOf(LabelFamily::Latin)[row] = hud.localized[row].latin;
        texts.*GameLocalization::ObjectsOf(LabelFamily::Cirilic)[row] = hud.localized[row].cirilic;
    }

    intro.fadeStartScreen1 = hud.fadeScreen1;
    intro.fadeStartScreen2 = hud.fadeScreen2;
    intro.movingCam = court.introCamera;
    intro.mainCam = court.mainCamera;

    Buttons& buttons = *hud.root->GetComponent<Buttons>();
    buttons.gameController = controller;
    buttons.forceScalePanel = hud.forceScalePanel;
    buttons.pauseMenuGO = hud.pauseMenu;
    buttons.pauseBtnGO = hud.pauseBtn;
    buttons.soundOnGO = hud.soundOnIcon;
    buttons.soundOffGO = hud.soundOffIcon;
    buttons.soundBtnGO = hud.soundBtn;

    engine.CreateObject("BackKey").AddComponent<QuitScript>();
    AddServiceObjects(engine);
    AddGameHooks(engine);

    // The arena's murmur and the game's music under the play, from the scene's start to its end (the
    // countdown has no other sound); the sound button's master volume mutes them with everything else.
    AudioSource& crowd = engine.CreateObject("ArenaAmbience").AddComponent<AudioSource>();
    crowd.clip = SoundBank::Get("crowd", engine.GetLog());
    crowd.loop = true;
    crowd.volume = 0.7f;
    crowd.playOnEnable = true;
    AudioSource& music = engine.CreateObject("GameMusic").AddComponent<AudioSource>();
    music.clip = SoundBank::Get("game_music", engine.GetLog());
    music.loop = true;
    music.volume = 0.74f;
    music.playOnEnable = true;
}

}  // namespace dunk
