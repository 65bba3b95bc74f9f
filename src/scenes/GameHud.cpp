#include "scenes/GameHud.h"

#include <string>

#include "flow/Buttons.h"
#include "flow/FadeScreenScript.h"
#include "game/OverlayKit.h"
#include "localization/GameLocalization.h"
#include "localization/LanguageRule.h"
#include "localization/LanguageTexts.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"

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

// The stored-text index of a label row (the level headline, row 7, has no text).
constexpr int TextIndex(int row) { return row - 1 < GameLocalization::kHeadlineRow ? row - 1 : row - 2; }

// The scene texts of a localized row: English in the Latin family, Russian in the Cyrillic one, until
// GameLocalization writes the player's text set. Row numbers as GameLocalization counts them, from 1.
std::string LatinText(int row) { return GameLocalization::TextsOf(TextSet::EN)[TextIndex(row)]; }
std::string CirilicText(int row) { return GameLocalization::TextsOf(TextSet::RU)[TextIndex(row)]; }

// The intro's curtains are larger than the canvas part of any screen from 4:3 to 20:9: a 20:9 landscape
// screen shows 2844 canvas units of width, a 20:9 portrait one 1600 of height. The height's margin over
// that (160 units each side) keeps the whole screen covered for a few frames of the slide around the
// moments a curtain must hide everything.
constexpr Vec2 kCurtainSize{4.0f * kFullWidth, 1.5f * kFullHeight};

// A full-screen curtain of the intro that slides from `from` to `to` in `seconds` of game time.
TweenPosition& MakeFadeScreen(Engine& engine, const char* name, GameObject* parent, Vec2 from, Vec2 to, float seconds) {
    GameObject& object =
        OverlayKit::MakeSprite(engine, name, parent, from, kCurtainSize, kFadeColor, kFadeDepth);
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
    // The buttons stay in the top corners and the slider on the right edge on tall and wide screens.
    OverlayKit::AnchorToScreen(*h.pauseBtn, Vec2(1.0f, 1.0f));
    OverlayKit::AnchorToScreen(*h.soundBtn, Vec2(-1.0f, 1.0f));
    h.forceScalePanel = &OverlayKit::MakeSprite(engine, "ForceScalePanel", &root, slider::kPanelCentre,
                                                slider::kPanelSize, slider::kPanelColor, kHudDepth, "panel");
    h.sliderMask = &OverlayKit::MakeSprite(engine, "SliderMask", h.forceScalePanel,
                                           Vec2(0.0f, -slider::kPanelSize.y * 0.5f + slider::kInset),
                                           Vec2(slider::kBarWidth, 0.0f), Colors::kRed, kHudDepth + 1);
    h.sliderMask->GetComponent<Widget>()->pivot = Vec2(0.5f, 0.0f);
    h.sliderMask->GetTransform().SetLocalScale(Vec3(1.0f, slider::kBarScaleY, 1.0f));
    OverlayKit::AnchorToScreen(*h.forceScalePanel, Vec2(1.0f, 0.0f));

    // READY: the countdown shows and hides the holder; localization shows the player's family inside it
    // at scene start, which stays out of sight until the countdown gets there. GO: localization leaves
    // both labels hidden, and the countdown shows the one of the player's family itself.
    auto& rows = h.localized;
    h.readyText = &OverlayKit::Place(engine, "ReadyText", &root, Vec2(0.0f, 120.0f));
    rows[5] = OverlayKit::MakeLabelPair(engine, "ReadyText", h.readyText, Vec2(0.0f), LatinText(6), CirilicText(6),
                                        150.0f, kButtonColor, kHudDepth, 680.0f);
    h.readyText->SetActive(false);
    rows[4] = OverlayKit::MakeLabelPair(engine, "GoText", &root, Vec2(0.0f, 120.0f), LatinText(5), CirilicText(5),
                                        190.0f, kButtonColor, kHudDepth, 680.0f);
    rows[4].latin->SetActive(false);
    for (GameObject* countdown : {rows[5].latin, rows[5].cirilic, rows[4].latin, rows[4].cirilic}) {
        OverlayKit::Outline(*countdown, 6.0f);  // over the white board and the crowd alike
    }

    // Pause panel.
    h.pauseMenu = &OverlayKit::MakeSprite(engine, "PauseMenu", &root, Vec2(0.0f), Vec2(560.0f, 640.0f), kPanelColor,
                                          kPanelDepth, "panel");
    OverlayKit::AddVeil(engine, *h.pauseMenu);
    rows[0] = OverlayKit::MakeLabelPair(engine, "PauseTitle", h.pauseMenu, Vec2(0.0f, 220.0f), LatinText(1),
                                        CirilicText(1), 72.0f, kTextColor, kPanelContentDepth, 500.0f);
    const Vec2 wide(420.0f, 100.0f);
    GameObject& continueBtn = OverlayKit::MakeButton(engine, "ContinueBtn", h.pauseMenu, Vec2(0.0f, 80.0f), wide, "",
                                                     kPanelContentDepth, root, {"PauseOff"});
    rows[1] = OverlayKit::MakeCaptionPair(engine, continueBtn, LatinText(2), CirilicText(2));
    GameObject& restartBtn = OverlayKit::MakeButton(engine, "RestartBtn", h.pauseMenu, Vec2(0.0f, -50.0f), wide, "",
                                                    kPanelContentDepth, root, {"Reload"});
    rows[2] = OverlayKit::MakeCaptionPair(engine, restartBtn, LatinText(3), CirilicText(3));
    GameObject& menuBtn = OverlayKit::MakeButton(engine, "PauseMainMenuBtn", h.pauseMenu, Vec2(0.0f, -180.0f), wide, "",
                                                 kPanelContentDepth, root, {"MainMenu"});
    rows[3] = OverlayKit::MakeCaptionPair(engine, menuBtn, LatinText(4), CirilicText(4));
    h.pauseMenu->SetActive(false);

    // Result panel of a completed level and of a game over; the judgement fills and arranges it.
    h.nextLvlPanel = &OverlayKit::MakeSprite(engine, "NextLvlPanel", &root, Vec2(0.0f), Vec2(640.0f, 900.0f),
                                             kPanelColor, kPanelDepth, "panel");
    GameObject& panel = *h.nextLvlPanel;
    OverlayKit::AddVeil(engine, panel);
    {
        // The panel's rectangle spans its contents (the heading near the top, the menu button at the
        // bottom) with an even margin, rather than centring on the object the contents are placed from.
        constexpr float kTop = 290.0f, kBottom = -470.0f;
        Widget& area = *panel.GetComponent<Widget>();
        area.height = kTop - kBottom;
        area.pivot = Vec2(0.5f, -kBottom / (kTop - kBottom));
    }
    // Narrow enough that the game-over heading, drawn 1.2 times as wide, still fits the panel.
    rows[6] = OverlayKit::MakeLabelPair(engine, "NextLvlText", &panel, Vec2(0.0f, 201.13f), "", "", 56.0f, kTextColor,
                                        kPanelContentDepth, 530.0f);
    h.nextTarget = &OverlayKit::MakeLabel(engine, "NextTarget", &panel, Vec2(0.0f, 110.0f), "", 40.0f, kTextColor,
                                          kPanelContentDepth);
    // Captions on the left, values on the right; a long caption shrinks into its own part of the row.
    constexpr float kCaptionX = -95.0f, kCaptionWidth = 390.0f, kValueX = 200.0f, kValueWidth = 180.0f;
    auto caption = [&](const char* name, int row, float y, GameObject* parent) {
        rows[row - 1] = OverlayKit::MakeLabelPair(engine, name, parent, Vec2(kCaptionX, y), LatinText(row),
                                                  CirilicText(row), 36.0f, kCaptionColor, kPanelContentDepth,
                                                  kCaptionWidth);
    };
    caption("YouScoreCaption", 8, 20.0f, &panel);
    h.youScore = &OverlayKit::MakeLabel(engine, "YouScore", &panel, Vec2(kValueX, 20.0f), "0", 44.0f, kTextColor,
                                        kPanelContentDepth, kValueWidth);
    caption("HighScoreCaption", 9, -50.0f, &panel);
    h.highScore = &OverlayKit::MakeLabel(engine, "HighScore", &panel, Vec2(kValueX, -50.0f), "0", 44.0f, kTextColor,
                                         kPanelContentDepth, kValueWidth);
    caption("RatioCaption", 12, -120.0f, &panel);
    h.ratio = &OverlayKit::MakeLabel(engine, "Ratio", &panel, Vec2(kValueX, -120.0f), "0%", 44.0f, kTextColor,
                                     kPanelContentDepth, kValueWidth);
    // The level's shot and basket captions have no values to stand beside (the judgement writes none), so
    // they wait in a holder that stays hidden; localization fills them like the others.
    GameObject& statistics = OverlayKit::Place(engine, "LevelStatistics", &panel, Vec2(0.0f));
    caption("TotalShotsCaption", 10, -50.0f, &statistics);
    caption("BasketsCaption", 11, -120.0f, &statistics);
    statistics.SetActive(false);
    // The next level's first ball is not the button's: the ball supply makes it when the level's clock starts.
    h.nextLvlBtn = &OverlayKit::MakeButton(engine, "NextLvlBtn", &panel, Vec2(0.0f, -240.0f), wide, "",
                                           kPanelContentDepth, root, {"StartLvl"});
    rows[13] = OverlayKit::MakeCaptionPair(engine, *h.nextLvlBtn, LatinText(14), CirilicText(14));
    h.playAgainBtn = &OverlayKit::MakeButton(engine, "PlayAgainBtn", &panel, Vec2(0.0f, -240.0f), wide, "",
                                             kPanelContentDepth, root, {"GameOver"});
    rows[14] = OverlayKit::MakeCaptionPair(engine, *h.playAgainBtn, LatinText(15), CirilicText(15));
    GameObject& resultMenuBtn = OverlayKit::MakeButton(engine, "ResultMainMenuBtn", &panel, Vec2(0.0f, -370.0f), wide,
                                                       "", kPanelContentDepth, root, {"MainMenuWithAds"});
    rows[12] = OverlayKit::MakeCaptionPair(engine, resultMenuBtn, LatinText(13), CirilicText(13));
    panel.SetActive(false);

    // Win panel.
    const LanguageTexts::Game& win = LanguageTexts::For(LanguageRule::TextSetFor(engine)).game;
    h.youWinPanel = &OverlayKit::MakeSprite(engine, "YouWinPanel", &root, Vec2(0.0f), Vec2(640.0f, 800.0f), kPanelColor,
                                            kPanelDepth, "panel");
    OverlayKit::AddVeil(engine, *h.youWinPanel);
    OverlayKit::MakeLabel(engine, "YouWinText", h.youWinPanel, Vec2(0.0f, 220.0f), win.youWin, 80.0f, kButtonColor,
                          kPanelContentDepth);
    OverlayKit::MakeLabel(engine, "YourScoreCaption", h.youWinPanel, Vec2(0.0f, 100.0f), win.score, 40.0f, kCaptionColor,
                          kPanelContentDepth);
    h.yourScoreLabel = OverlayKit::MakeLabel(engine, "YourScore", h.youWinPanel, Vec2(0.0f, 20.0f), "0", 80.0f,
                                             kTextColor, kPanelContentDepth)
                           .GetComponent<Label>();
    OverlayKit::MakeButton(engine, "WinPlayAgainBtn", h.youWinPanel, Vec2(0.0f, -160.0f), wide, win.playAgain,
                           kPanelContentDepth, root, {"GameOver"});
    OverlayKit::MakeButton(engine, "WinMainMenuBtn", h.youWinPanel, Vec2(0.0f, -290.0f), wide, win.mainMenu,
                           kPanelContentDepth, root, {"MainMenuWithAds"});
    h.youWinPanel->SetActive(false);

    // The intro's curtains. The first lifts off the screen in the first second; its end brings the second,
    // which sweeps up across the screen and covers it exactly when the game camera takes over (3.3 s),
    // then hides itself. Both end out of sight on their own, since a tap that skips the intro leaves them
    // running.
    // Each ends a whole curtain height up, where its lower edge is above the top of the tallest screen.
    // The sweep crosses its own height in half a second: a 9:16 screen is black for a sixth of a second
    // around the switch, a 20:9 one for a twelfth.
    constexpr float kSweepSpeed = kCurtainSize.y / 0.5f;  // canvas units per second
    constexpr float kFirstSeconds = 1.0f;
    constexpr float kCoverAt = 3.3f - kFirstSeconds;  // seconds into the second curtain
    constexpr float kSecondSeconds = kCoverAt + kCurtainSize.y / kSweepSpeed;
    const Vec2 up(0.0f, kCurtainSize.y);
    TweenPosition& lift = MakeFadeScreen(engine, "FadeStartScreen1", &root, Vec2(0.0f), up, kFirstSeconds);
    TweenPosition& sweep = MakeFadeScreen(engine, "FadeStartScreen2", &root, Vec2(0.0f, -kCoverAt * kSweepSpeed), up,
                                          kSecondSeconds);
    h.fadeScreen1 = &lift.Object();
    h.fadeScreen2 = &sweep.Object();
    h.fadeScreen1->AddComponent<FadeScreenScript>().Screen2 = h.fadeScreen2;
    lift.onFinished.push_back({*h.fadeScreen1, "StartScreen2"});
    sweep.onFinished.push_back({controller, "SetOffScreen2"});
    h.fadeScreen2->SetActive(false);
    return h;
}

}  // namespace dunk
