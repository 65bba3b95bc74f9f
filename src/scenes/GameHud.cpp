#include "scenes/GameHud.h"

#include <string>

#include "flow/Buttons.h"
#include "flow/FadeScreenScript.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Widget.h"
#include "platform/ui/Ui.h"
#include "scenes/OverlayKit.h"

namespace dunk {

namespace {
constexpr int kHudDepth = OverlayKit::kHudDepth;
constexpr int kPanelDepth = OverlayKit::kPanelDepth;
constexpr int kPanelContentDepth = OverlayKit::kPanelContentDepth;
constexpr int kFadeDepth = OverlayKit::kFadeDepth;
constexpr Color kPanelColor = OverlayKit::kPanelColor;
constexpr Color kButtonColor = OverlayKit::kButtonColor;
constexpr Color kTextColor = OverlayKit::kTextColor;
constexpr Color kCaptionColor = OverlayKit::kCaptionColor;
constexpr Color kFadeColor{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kFullWidth = Ui::kCanvasWidth;
constexpr float kFullHeight = Ui::kCanvasHeight;

// The power slider on the right edge, over the floor and clear of the backboard. The bar grows from the
// panel's bottom: the slider sets its height from 0 to 99, which the bar's vertical scale stretches over
// the panel's inner height.
namespace slider {
constexpr Vec2 kPanelCentre{318.0f, -265.0f};
constexpr Vec2 kPanelSize{44.0f, 440.0f};
constexpr float kInset = 8.0f;
constexpr float kBarWidth = kPanelSize.x - 2.0f * kInset;
constexpr float kBarScaleY = (kPanelSize.y - 2.0f * kInset) / 99.0f;
constexpr Color kPanelColor{0.05f, 0.07f, 0.14f, 0.55f};
}  // namespace slider

// A full-screen curtain of the intro that slides from `from` to `to` in `seconds` of game time.
TweenPosition& MakeFadeScreen(Engine& engine, const char* name, GameObject* parent, Vec2 from, Vec2 to, float seconds) {
    GameObject& object =
        OverlayKit::MakeSprite(engine, name, parent, from, Vec2(kFullWidth, kFullHeight), kFadeColor, kFadeDepth);
    TweenPosition& slide = object.AddComponent<TweenPosition>();
    slide.from = Vec3(from, 0.0f);
    slide.to = Vec3(to, 0.0f);
    slide.duration = seconds;
    return slide;
}
}  // namespace

HudObjects BuildGameHud(Engine& engine, GameObject& controller) {
    HudObjects h;
    h.root = &engine.CreateObject("GuiController");
    GameObject& root = *h.root;
    root.AddComponent<Buttons>();

    // Play overlay.
    h.pauseBtn = &OverlayKit::MakeButton(engine, "PauseBtn", &root, Vec2(300.0f, 570.0f), Vec2(96.0f, 96.0f), "II",
                                         kHudDepth, root, {"PauseOn"}, "round_button");
    h.soundBtn = &OverlayKit::MakeButton(engine, "SoundBtn", &root, Vec2(-300.0f, 570.0f), Vec2(96.0f, 96.0f), "",
                                         kHudDepth, root, {"SoundButton"}, "round_button");
    h.soundOnIcon = &OverlayKit::MakeSprite(engine, "SoundOn", h.soundBtn, Vec2(0.0f), Vec2(64.0f, 64.0f), kTextColor,
                                            kHudDepth + 1, "sound_on");
    h.soundOffIcon = &OverlayKit::MakeSprite(engine, "SoundOff", h.soundBtn, Vec2(0.0f), Vec2(64.0f, 64.0f), kTextColor,
                                             kHudDepth + 1, "sound_off");
    h.soundOffIcon->SetActive(false);
    h.forceScalePanel = &OverlayKit::MakeSprite(engine, "ForceScalePanel", &root, slider::kPanelCentre,
                                                slider::kPanelSize, slider::kPanelColor, kHudDepth, "panel");
    h.sliderMask = &OverlayKit::MakeSprite(engine, "SliderMask", h.forceScalePanel,
                                           Vec2(0.0f, -slider::kPanelSize.y * 0.5f + slider::kInset),
                                           Vec2(slider::kBarWidth, 0.0f), Colors::kRed, kHudDepth + 1);
    h.sliderMask->GetComponent<Widget>()->pivot = Vec2(0.5f, 0.0f);
    h.sliderMask->GetTransform().SetLocalScale(Vec3(1.0f, slider::kBarScaleY, 1.0f));

    h.readyText = &OverlayKit::MakeLabel(engine, "ReadyText", &root, Vec2(0.0f, 120.0f), "READY", 150.0f, kButtonColor,
                                         kHudDepth);
    h.readyText->SetActive(false);
    h.goText =
        &OverlayKit::MakeLabel(engine, "GoText", &root, Vec2(0.0f, 120.0f), "GO!", 190.0f, kButtonColor, kHudDepth);
    h.goText->SetActive(false);

    // Pause panel.
    h.pauseMenu = &OverlayKit::MakeSprite(engine, "PauseMenu", &root, Vec2(0.0f), Vec2(560.0f, 640.0f), kPanelColor,
                                          kPanelDepth, "panel");
    OverlayKit::MakeLabel(engine, "PauseTitle", h.pauseMenu, Vec2(0.0f, 220.0f), "PAUSE", 72.0f, kTextColor,
                          kPanelContentDepth);
    const Vec2 wide(420.0f, 100.0f);
    OverlayKit::MakeButton(engine, "ContinueBtn", h.pauseMenu, Vec2(0.0f, 80.0f), wide, "CONTINUE", kPanelContentDepth,
                           root, {"PauseOff"});
    OverlayKit::MakeButton(engine, "RestartBtn", h.pauseMenu, Vec2(0.0f, -50.0f), wide, "RESTART", kPanelContentDepth,
                           root, {"Reload"});
    OverlayKit::MakeButton(engine, "PauseMainMenuBtn", h.pauseMenu, Vec2(0.0f, -180.0f), wide, "MAIN MENU",
                           kPanelContentDepth, root, {"MainMenu"});
    h.pauseMenu->SetActive(false);

    // Result panel of a completed level and of a game over; the judgement fills and arranges it.
    h.nextLvlPanel = &OverlayKit::MakeSprite(engine, "NextLvlPanel", &root, Vec2(0.0f), Vec2(640.0f, 900.0f),
                                             kPanelColor, kPanelDepth, "panel");
    GameObject& panel = *h.nextLvlPanel;
    h.heading = &OverlayKit::MakeLabel(engine, "NextLvlText", &panel, Vec2(0.0f, 201.13f), "", 56.0f, kTextColor,
                                       kPanelContentDepth);
    h.nextTarget = &OverlayKit::MakeLabel(engine, "NextTarget", &panel, Vec2(0.0f, 110.0f), "", 40.0f, kTextColor,
                                          kPanelContentDepth);
    OverlayKit::MakeLabel(engine, "YouScoreCaption", &panel, Vec2(-140.0f, 20.0f), "SCORE", 36.0f, kCaptionColor,
                          kPanelContentDepth, 280.0f);
    h.youScore = &OverlayKit::MakeLabel(engine, "YouScore", &panel, Vec2(140.0f, 20.0f), "0", 44.0f, kTextColor,
                                        kPanelContentDepth, 280.0f);
    OverlayKit::MakeLabel(engine, "HighScoreCaption", &panel, Vec2(-140.0f, -50.0f), "BEST", 36.0f, kCaptionColor,
                          kPanelContentDepth, 280.0f);
    h.highScore = &OverlayKit::MakeLabel(engine, "HighScore", &panel, Vec2(140.0f, -50.0f), "0", 44.0f, kTextColor,
                                         kPanelContentDepth, 280.0f);
    OverlayKit::MakeLabel(engine, "RatioCaption", &panel, Vec2(-140.0f, -120.0f), "ACCURACY", 36.0f, kCaptionColor,
                          kPanelContentDepth, 280.0f);
    h.ratio = &OverlayKit::MakeLabel(engine, "Ratio", &panel, Vec2(140.0f, -120.0f), "0%", 44.0f, kTextColor,
                                     kPanelContentDepth, 280.0f);
    // The next level's first ball is not the button's: the ball supply makes it when the level's clock starts.
    h.nextLvlBtn = &OverlayKit::MakeButton(engine, "NextLvlBtn", &panel, Vec2(0.0f, -240.0f), wide, "NEXT LEVEL",
                                           kPanelContentDepth, root, {"StartLvl"});
    h.playAgainBtn = &OverlayKit::MakeButton(engine, "PlayAgainBtn", &panel, Vec2(0.0f, -240.0f), wide, "PLAY AGAIN",
                                             kPanelContentDepth, root, {"GameOver"});
    OverlayKit::MakeButton(engine, "ResultMainMenuBtn", &panel, Vec2(0.0f, -370.0f), wide, "MAIN MENU",
                           kPanelContentDepth, root, {"MainMenu"});
    panel.SetActive(false);

    // Win panel.
    h.youWinPanel = &OverlayKit::MakeSprite(engine, "YouWinPanel", &root, Vec2(0.0f), Vec2(640.0f, 800.0f), kPanelColor,
                                            kPanelDepth, "panel");
    OverlayKit::MakeLabel(engine, "YouWinText", h.youWinPanel, Vec2(0.0f, 220.0f), "YOU WIN!", 80.0f, kButtonColor,
                          kPanelContentDepth);
    OverlayKit::MakeLabel(engine, "YourScoreCaption", h.youWinPanel, Vec2(0.0f, 100.0f), "SCORE", 40.0f, kCaptionColor,
                          kPanelContentDepth);
    h.yourScoreLabel = OverlayKit::MakeLabel(engine, "YourScore", h.youWinPanel, Vec2(0.0f, 20.0f), "0", 80.0f,
                                             kTextColor, kPanelContentDepth)
                           .GetComponent<Label>();
    OverlayKit::MakeButton(engine, "WinPlayAgainBtn", h.youWinPanel, Vec2(0.0f, -160.0f), wide, "PLAY AGAIN",
                           kPanelContentDepth, root, {"GameOver"});
    OverlayKit::MakeButton(engine, "WinMainMenuBtn", h.youWinPanel, Vec2(0.0f, -290.0f), wide, "MAIN MENU",
                           kPanelContentDepth, root, {"MainMenu"});
    h.youWinPanel->SetActive(false);

    // The intro's curtains. The first lifts off the screen in the first second; its end brings the second,
    // which sweeps up across the screen and covers it exactly when the game camera takes over (3.3 s),
    // then hides itself. Both end out of sight on their own, since a tap that skips the intro leaves them
    // running.
    constexpr float kSweepSpeed = kFullHeight / 0.5f;  // canvas units per second
    constexpr float kFirstSeconds = 1.0f;
    constexpr float kCoverAt = 3.3f - kFirstSeconds;  // seconds into the second curtain
    constexpr float kSecondSeconds = kCoverAt + kFullHeight / kSweepSpeed;
    TweenPosition& lift =
        MakeFadeScreen(engine, "FadeStartScreen1", &root, Vec2(0.0f), Vec2(0.0f, kFullHeight), kFirstSeconds);
    TweenPosition& sweep = MakeFadeScreen(engine, "FadeStartScreen2", &root, Vec2(0.0f, -kCoverAt * kSweepSpeed),
                                          Vec2(0.0f, kFullHeight), kSecondSeconds);
    h.fadeScreen1 = &lift.Object();
    h.fadeScreen2 = &sweep.Object();
    h.fadeScreen1->AddComponent<FadeScreenScript>().Screen2 = h.fadeScreen2;
    lift.onFinished.push_back({*h.fadeScreen1, "StartScreen2"});
    sweep.onFinished.push_back({controller, "SetOffScreen2"});
    h.fadeScreen2->SetActive(false);
    return h;
}

}  // namespace dunk
