#include "scenes/MainMenuScene.h"

#include "assets/SoundBank.h"
#include "flow/QuitScript.h"
#include "menu/BackGroundSound.h"
#include "menu/LoadMainMenu.h"
#include "menu/MainMenuButtons.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Ui.h"
#include "scenes/OverlayKit.h"

namespace dunk {

namespace {
constexpr Color kTitleColor{1.0f, 0.62f, 0.2f, 1.0f};
constexpr Color kBackdropColor{0.09f, 0.11f, 0.2f, 1.0f};

void MakeTitle(Engine& engine, GameObject* parent) {
    // Wider than the canvas, so letterboxed windows show no bars.
    OverlayKit::MakeSprite(engine, "Backdrop", parent, Vec2(0.0f),
                           Vec2(4.0f * Ui::kCanvasWidth, 4.0f * Ui::kCanvasHeight), kBackdropColor, 0);
    OverlayKit::MakeLabel(engine, "Title", parent, Vec2(0.0f, 380.0f), "DUNK", 150.0f, kTitleColor,
                          OverlayKit::kHudDepth, 680.0f);
    OverlayKit::MakeLabel(engine, "TitleLine2", parent, Vec2(0.0f, 230.0f), "STORM", 150.0f, OverlayKit::kTextColor,
                          OverlayKit::kHudDepth, 680.0f);
}
}  // namespace

void BuildLoadingScene(Engine& engine) {
    GameObject& root = OverlayKit::Place(engine, "LoadingScreen", nullptr, Vec2(0.0f));
    MakeTitle(engine, &root);
    OverlayKit::MakeLabel(engine, "LoadingText", &root, Vec2(0.0f, -300.0f), "LOADING...", 48.0f,
                          OverlayKit::kCaptionColor, OverlayKit::kHudDepth);
    root.AddComponent<LoadMainMenu>();
    // With sound on, the clips are made while the title shows, so the first game starts without a pause.
    if (!engine.Headless()) SoundBank::MakeAll(engine.GetLog());
}

void BuildMainMenuScene(Engine& engine) {
    engine.CreateObject("BackKey").AddComponent<QuitScript>();
    GameObject& root = OverlayKit::Place(engine, "MainMenu", nullptr, Vec2(0.0f));
    root.AddComponent<MainMenuButtons>();
    MakeTitle(engine, &root);

    const Vec2 wide(440.0f, 110.0f);
    OverlayKit::MakeButton(engine, "StartMainModeBtn", &root, Vec2(0.0f, 0.0f), wide, "PLAY", OverlayKit::kHudDepth,
                           root, {"StartMainModGame"});
    OverlayKit::MakeButton(engine, "StartSpreeModeBtn", &root, Vec2(0.0f, -150.0f), wide, "SPREE MODE",
                           OverlayKit::kHudDepth, root, {"StartSpreeModGame"});
    OverlayKit::MakeButton(engine, "QuitBtn", &root, Vec2(0.0f, -300.0f), wide, "QUIT", OverlayKit::kHudDepth, root,
                           {"QuitGame"});

    GameObject& music = engine.CreateObject("BackgroundMusic");
    AudioSource& source = music.AddComponent<AudioSource>();
    source.clip = SoundBank::Get("music", engine.GetLog());
    source.loop = true;
    source.playOnEnable = true;
    source.volume = 0.6f;
    source.SetEnabled(false);
    music.AddComponent<BackGroundSound>().audioSource = Handle<AudioSource>(source);
}

}  // namespace dunk
