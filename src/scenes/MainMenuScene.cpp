#include "scenes/MainMenuScene.h"

#include <array>
#include <tuple>
#include <utility>
#include <string>

#include "assets/SoundBank.h"
#include "flow/QuitScript.h"
#include "game/OverlayKit.h"
#include "localization/MainMenuLocalization.h"
#include "menu/ActivateDisactivateBtn.h"
#include "menu/BackGroundSound.h"
#include "menu/GoToGamePageBtn.h"
#include "menu/HighScorePanelScript.h"
#include "menu/LeaderBoardButton.h"
#include "menu/LeaderboardPanel.h"
#include "menu/LikeUsBtn.h"
#include "menu/LoadMainMenu.h"
#include "menu/LoadingProgress.h"
#include "menu/MainMenuButtons.h"
#include "menu/MenuCameraFit.h"
#include "localization/LanguageTexts.h"
#include "menu/MyResultsCalculation.h"
#include "menu/PrivacyPolicyBtn.h"
#include "menu/SetActivePanel.h"
#include "platform/Engine.h"
#include "platform/Os.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenAnchor.h"
#include "platform/ui/Ui.h"
#include "scenes/Court.h"
#include "scenes/MainBoard.h"
#include "scenes/ServiceObjects.h"

namespace dunk {

namespace {
constexpr Color kTitleColor{1.0f, 0.62f, 0.2f, 1.0f};
constexpr Color kBackdropColor{0.09f, 0.11f, 0.2f, 1.0f};
constexpr Color kMenuDimColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kGoldStar{1.0f, 0.78f, 0.16f, 1.0f};
constexpr Color kBlackStar{0.05f, 0.05f, 0.08f, 1.0f};
constexpr Color kBoardCaptionColor{0.1f, 0.14f, 0.34f, 1.0f};  // navy on the white board, as in play
// The caption between the board's top edge (y 2.0) and the shooter's square, just in front of the board.
constexpr Vec3 kBoardCaptionAt{0.0f, 1.79f, court::kBackboardFrontZ - 0.006f};
constexpr float kBoardCaptionHeight = 0.13f;
constexpr int kHud = OverlayKit::kHudDepth;
constexpr int kPanel = OverlayKit::kPanelDepth;
constexpr int kContent = OverlayKit::kPanelContentDepth;
constexpr Vec2 kWide(440.0f, 110.0f);
constexpr Vec2 kPanelSize(640.0f, 860.0f);
constexpr Vec2 kCloseSize(320.0f, 96.0f);
constexpr Vec2 kCloseAt(0.0f, -340.0f);
constexpr Color kTitleShadow{0.12f, 0.04f, 0.0f, 0.85f};

// The localized labels of the menu by MainMenuLocalization's row (1..16; 0 unused). Title rows hold one
// family only: rows 1 and 2 Latin, rows 3 to 6 Cyrillic.
using MenuRows = std::array<LabelPair, MainMenuLocalization::kRowCount + 1>;

// A row's scene texts: English for the Latin family, Russian for the Cyrillic one, until
// MainMenuLocalization writes the player's text set.
std::string MenuLatinText(int row) {
    const char* text = MainMenuLocalization::TextOf(TextSet::EN, row);
    return text != nullptr ? text : "";
}
std::string MenuCirilicText(int row) {
    const char* text = MainMenuLocalization::TextOf(TextSet::RU, row);
    return text != nullptr ? text : "";
}

// The title at the top of the screen, between the corner buttons: each line drawn twice, a dark `_bot`
// copy a little lower right under the bright `_top` one. One line in Latin, two in Cyrillic.
void MakeMenuTitle(Engine& engine, GameObject& root, MenuRows& rows) {
    constexpr float kWidth = 440.0f;
    constexpr Vec2 kShadow(5.0f, -5.0f);
    auto line = [&](const char* name, Vec2 at, float size, const std::string& text, bool latin) {
        GameObject& bot = OverlayKit::MakeLabel(engine, (std::string(name) + "_bot" + (latin ? "Latin" : "Cirilic")).c_str(),
                                                &root, at + kShadow, text, size, kTitleShadow, kHud, kWidth);
        GameObject& top = OverlayKit::MakeLabel(engine, (std::string(name) + "_top" + (latin ? "Latin" : "Cirilic")).c_str(),
                                                &root, at, text, size, kTitleColor, kHud + 1, kWidth);
        OverlayKit::AnchorToScreen(bot, Vec2(0.0f, 1.0f));  // stays at the top of tall screens
        OverlayKit::AnchorToScreen(top, Vec2(0.0f, 1.0f));
        if (!latin) {
            bot.SetActive(false);
            top.SetActive(false);
        }
        return std::pair<GameObject*, GameObject*>(&top, &bot);
    };
    std::tie(rows[1].latin, rows[2].latin) = line("MenuTitle", Vec2(0.0f, 565.0f), 80.0f, MenuLatinText(1), true);
    std::tie(rows[3].cirilic, rows[4].cirilic) = line("MenuTitle_1", Vec2(0.0f, 588.0f), 56.0f, MenuCirilicText(3), false);
    std::tie(rows[5].cirilic, rows[6].cirilic) = line("MenuTitle_2", Vec2(0.0f, 522.0f), 56.0f, MenuCirilicText(5), false);
}

// Hands the scene's localized labels to MainMenuLocalization on `root`.
void AddMenuLocalization(GameObject& root, const MenuRows& rows) {
    MainMenuLocalization& texts = root.AddComponent<MainMenuLocalization>();
    for (int i = 0; i < MainMenuLocalization::kLatinCount; ++i)
        texts.*MainMenuLocalization::LatinObjects()[i] = rows[MainMenuLocalization::LatinRows()[i]].latin;
    for (int i = 0; i < MainMenuLocalization::kCirilicCount; ++i)
        texts.*MainMenuLocalization::CirilicObjects()[i] = rows[MainMenuLocalization::CirilicRows()[i]].cirilic;
}

void MakeTitle(Engine& engine, GameObject* parent) {
    // Wider than the canvas, so letterboxed windows show no bars.
    OverlayKit::MakeSprite(engine, "Backdrop", parent, Vec2(0.0f),
                           OverlayKit::kCoverSize, kBackdropColor, 0);
    OverlayKit::MakeLabel(engine, "Title", parent, Vec2(0.0f, 380.0f), "DUNK", 150.0f, kTitleColor,
                          OverlayKit::kHudDepth, 680.0f);
    OverlayKit::MakeLabel(engine, "TitleLine2", parent, Vec2(0.0f, 230.0f), "STORM", 150.0f, OverlayKit::kTextColor,
                          OverlayKit::kHudDepth, 680.0f);
}

MeshRenderer& AddMesh(GameObject& object, const char* mesh, const Color& color, const char* texture = "") {
    MeshRenderer& r = object.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.color = color;
    r.texture = texture;
    return r;
}

// The court seen from under the hoop, the game's name on the backboard: the menu's backdrop. Only meshes
// and a camera, no physics.
void MakeCourtBackdrop(Engine& engine) {
    GameObject& camera = engine.CreateObject("MenuCamera");
    camera.AddComponent<Camera>().fieldOfView = court::kFieldOfView;
    camera.AddComponent<MenuCameraFit>().referenceFieldOfView = court::kFieldOfView;
    camera.GetTransform().SetPosition(Vec3(0.0f, 0.9f, -2.8f));
    camera.GetTransform().SetRotation(EulerDegrees(9.0f, 0.0f, 0.0f));

    BuildArena(engine);
    GameObject& floor = engine.CreateObject("MenuFloor");
    MeshRenderer& floorMesh = AddMesh(floor, "court_floor", Colors::kWhite, "court");
    floorMesh.receivesShadow = true;
    floorMesh.still = true;

    GameObject& board = engine.CreateObject("MenuBackboard");
    board.GetTransform().SetPosition(Vec3(0.0f, 1.4f, court::kBackboardFrontZ + 0.02f));
    board.GetTransform().SetLocalScale(Vec3(2.0f, 1.2f, 0.04f));
    AddMesh(board, "backboard", Colors::kWhite, "backboard").still = true;

    // The mode's caption, as in the game, but across the top of the board: seen from under the hoop the
    // rim and the net hide the board's lower edge, and the title above already names the game.
    GameObject& caption = MakeBackboardCaption(engine);
    caption.GetTransform().SetPosition(kBoardCaptionAt);
    caption.GetComponent<Text3D>()->lineHeight = kBoardCaptionHeight;
    caption.GetComponent<Text3D>()->color = kBoardCaptionColor;

    GameObject& rim = engine.CreateObject("MenuRim");
    rim.GetTransform().SetPosition(court::kRimCentre);
    AddMesh(rim, "rim", Color{0.95f, 0.35f, 0.1f, 1.0f}).still = true;
    GameObject& net = engine.CreateObject("MenuNet");
    net.GetTransform().SetPosition(court::kRimCentre);
    AddMesh(net, "net", Colors::kWhite).still = true;
}

// A button whose press runs `op` on a component of its own object (added by the caller).
GameObject& SelfButton(Engine& engine, const char* name, GameObject* parent, Vec2 position, Vec2 size,
                       const char* caption, int depth, const char* op, const char* image = "wide_button") {
    GameObject& object = OverlayKit::MakeButton(engine, name, parent, position, size, caption, depth, *parent, {}, image);
    object.GetComponent<Button>()->onClick.push_back({object, op});
    return object;
}

// How much a round button and its caption grow on a landscape screen, where the overlay follows the
// screen's height and would leave them phone-small (ScreenAnchor::wideScale). The caption grows more than
// its button, and wider than tall where there is room beside it, so that long captions keep their size.
struct IconGrowth {
    float button = 1.0f;
    Vec2 caption{1.0f};
    float inset = 0.0f;  // canvas units both move away from the screen edges they are anchored to
};

// A round button with an icon and a caption under it; runs `op` on `target`, or on itself when null. With
// `localized`, the caption is the pair of that row instead of `caption`; one too wide for its box breaks
// between words onto a second line before it shrinks. `anchor` keeps the button and its caption that close to those
// screen edges on every screen shape (OverlayKit::AnchorToScreen); `growth` sizes both on landscape screens,
// the caption's box keeping its top as far under the button's bottom.
GameObject& IconButton(Engine& engine, const char* name, GameObject& parent, Vec2 position, const char* icon,
                       const char* caption, GameObject* target, const char* op, MenuRows* rows, int localized,
                       Vec2 anchor, IconGrowth growth) {
    constexpr float kSize = 104.0f;
    // Narrower than the row's 140-unit spacing: long captions (ОЦІНІТЬ НАС, ПРИВАТНІСТЬ) shrink to keep a
    // gap between neighbours and to stay clear of the screen's edge.
    constexpr float kCaptionWidth = 124.0f;
    constexpr float kCaptionFont = 19.0f;
    constexpr float kCaptionBox = 2.5f * kCaptionFont;  // two lines tall
    constexpr float kCaptionGap = 6.0f;                 // between the button's bottom and the caption's box
    GameObject& object = target != nullptr
                             ? OverlayKit::MakeButton(engine, name, &parent, position, Vec2(kSize), "", kHud, *target,
                                                      {op}, "round_button")
                             : SelfButton(engine, name, &parent, position, Vec2(kSize), "", kHud, op, "round_button");
    OverlayKit::MakeSprite(engine, (std::string(name) + "Icon").c_str(), &object, Vec2(0.0f), Vec2(kSize * 0.6f),
                           OverlayKit::kTextColor, kHud + 1, icon);
    const Vec2 inset = -anchor * growth.inset;
    OverlayKit::AnchorToScreen(object, anchor);
    object.GetComponent<ScreenAnchor>()->wideScale = Vec2(growth.button);
    object.GetComponent<ScreenAnchor>()->wideShift = inset;

    const float drop = (kSize * 0.5f) * (growth.button - 1.0f) + (kCaptionBox * 0.5f) * (growth.caption.y - 1.0f);
    const Vec2 at = position - Vec2(0.0f, kSize * 0.5f + kCaptionGap + kCaptionBox * 0.5f);
    auto place = [&](GameObject& label) {
        Label& text = *label.GetComponent<Label>();
        text.bold = false;
        text.wrap = true;
        text.height = kCaptionBox;
        OverlayKit::Outline(label, 2.5f);  // small light text over the crowd and the floor
        OverlayKit::AnchorToScreen(label, anchor);
        ScreenAnchor& wide = *label.GetComponent<ScreenAnchor>();
        wide.wideScale = growth.caption;
        wide.wideShift = inset - Vec2(0.0f, drop);
    };
    const std::string captionName = std::string(name) + "Caption";
    if (rows != nullptr) {
        LabelPair& pair = (*rows)[localized];
        pair = OverlayKit::MakeLabelPair(engine, captionName.c_str(), &parent, at, MenuLatinText(localized),
                                         MenuCirilicText(localized), kCaptionFont, OverlayKit::kTextColor, kHud,
                                         kCaptionWidth);
        place(*pair.latin);
        place(*pair.cirilic);
    } else {
        place(OverlayKit::MakeLabel(engine, captionName.c_str(), &parent, at, caption, kCaptionFont,
                                    OverlayKit::kTextColor, kHud, kCaptionWidth));
    }
    return object;
}

// A panel that starts hidden: its object is a dimmed screen that takes every tap outside the panel's own
// buttons; on it the panel body and its title. Children go under the returned object.
GameObject& MakePanel(Engine& engine, const char* name, GameObject& root, const char* title,
                      LabelPair* localizedTitle = nullptr, int row = 0) {
    GameObject& panel = OverlayKit::MakeSprite(engine, name, &root, Vec2(0.0f),
                                               OverlayKit::kCoverSize, kMenuDimColor,
                                               kPanel - 1);
    panel.AddComponent<HitArea>();
    OverlayKit::MakeSprite(engine, (std::string(name) + "Body").c_str(), &panel, Vec2(0.0f), kPanelSize,
                           OverlayKit::kPanelColor, kPanel, "panel");
    const std::string titleName = std::string(name) + "Title";
    if (localizedTitle != nullptr) {
        *localizedTitle = OverlayKit::MakeLabelPair(engine, titleName.c_str(), &panel, Vec2(0.0f, 330.0f),
                                                    MenuLatinText(row), MenuCirilicText(row), 64.0f, kTitleColor, kContent,
                                                    600.0f);
    } else {
        OverlayKit::MakeLabel(engine, titleName.c_str(), &panel, Vec2(0.0f, 330.0f), title, 64.0f, kTitleColor,
                              kContent, 600.0f);
    }
    panel.SetActive(false);
    return panel;
}

// A caption on the left and its value on the right; returns the value's object.
GameObject& Row(Engine& engine, const char* name, GameObject& panel, float y, const char* caption,
                const char* value) {
    OverlayKit::MakeLabel(engine, (std::string(name) + "Caption").c_str(), &panel, Vec2(-130.0f, y), caption, 36.0f,
                          OverlayKit::kCaptionColor, kContent, 300.0f);
    return OverlayKit::MakeLabel(engine, name, &panel, Vec2(170.0f, y), value, 48.0f, OverlayKit::kTextColor, kContent,
                                 240.0f);
}

// A Row whose caption is the localized pair of `row`.
GameObject& LocalizedRow(Engine& engine, const char* name, GameObject& panel, float y, MenuRows& rows, int row,
                         const char* value) {
    rows[row] = OverlayKit::MakeLabelPair(engine, (std::string(name) + "Caption").c_str(), &panel, Vec2(-130.0f, y),
                                          MenuLatinText(row), MenuCirilicText(row), 36.0f, OverlayKit::kCaptionColor, kContent,
                                          300.0f);
    return OverlayKit::MakeLabel(engine, name, &panel, Vec2(170.0f, y), value, 48.0f, OverlayKit::kTextColor, kContent,
                                 240.0f);
}

// A close button on a panel: hides it through the overlay toolkit.
void CloseButton(Engine& engine, const char* name, GameObject& panel, const LanguageTexts::Menu& texts) {
    SelfButton(engine, name, &panel, kCloseAt, kCloseSize, texts.close, kContent, "Deactivate")
        .AddComponent<SetActivePanel>()
        .target = panel;
}

GameObject& MakeRecordsPanel(Engine& engine, GameObject& root, const LanguageTexts::Menu& texts) {
    GameObject& panel = MakePanel(engine, "RecordsPanel", root, texts.recordsTitle);
    HighScorePanelScript& script = panel.AddComponent<HighScorePanelScript>();
    OverlayKit::MakeLabel(engine, "StandardModeCaption", &panel, Vec2(0.0f, 230.0f), texts.standardMode, 40.0f,
                          OverlayKit::kTextColor, kContent);
    script.highScoreStandardModGO = Row(engine, "HighScoreStandardMod", panel, 160.0f, texts.bestScore, "0");
    // Gold stars for the five levels, each under the black star that the records hide once it is passed.
    Handle<GameObject>* blackStars[] = {&script.blackStar1, &script.blackStar2, &script.blackStar3, &script.blackStar4,
                                        &script.blackStar5};
    for (int i = 0; i < 5; ++i) {
        const Vec2 at(-220.0f + 110.0f * static_cast<float>(i), 70.0f);
        const std::string n = std::to_string(i + 1);
        OverlayKit::MakeSprite(engine, ("GoldStar" + n).c_str(), &panel, at, Vec2(92.0f), kGoldStar, kContent,
                               "star_icon");
        *blackStars[i] = OverlayKit::MakeSprite(engine, ("BlackStar" + n).c_str(), &panel, at, Vec2(92.0f), kBlackStar,
                                                kContent + 1, "star_icon");
    }
    OverlayKit::MakeLabel(engine, "SpreeModeCaption", &panel, Vec2(0.0f, -40.0f), texts.spreeModeCaption, 40.0f,
                          OverlayKit::kTextColor, kContent);
    script.highScoreSpreeModGO = Row(engine, "HighScoreSpreeMod", panel, -110.0f, texts.bestScore, "0");
    script.maxLevelSpreeModGO = Row(engine, "MaxLevelSpreeMod", panel, -180.0f, texts.levelsPassed, "0/12");
    CloseButton(engine, "RecordsCloseBtn", panel, texts);
    return panel;
}

GameObject& MakeMyResultsPanel(Engine& engine, GameObject& root, const LanguageTexts::Menu& texts, MenuRows& rows) {
    GameObject& panel = MakePanel(engine, "MyResultsPanel", root, texts.myResultsTitle);
    MyResultsCalculation& script = panel.AddComponent<MyResultsCalculation>();
    script.totalShootsLblGO = LocalizedRow(engine, "TotalShoots", panel, 170.0f, rows, 11, "0");
    script.totalBasketsLblGO = LocalizedRow(engine, "TotalBaskets", panel, 60.0f, rows, 12, "0");
    script.totalRatioLblGO = LocalizedRow(engine, "TotalRatio", panel, -50.0f, rows, 13, "0%");
    SelfButton(engine, "MyResultsCloseBtn", &panel, kCloseAt, kCloseSize, texts.close, kContent,
               "DisactivateGO_Widgets")
        .AddComponent<ActivateDisactivateBtn>()
        .targetGO = panel;
    return panel;
}

// The maker's other two games by name, and its whole list. The first has a store address of its own; the
// second is found on the maker's list, which its button opens.
GameObject& MakeMoreGamesPanel(Engine& engine, GameObject& root, GameObject& menu, const LanguageTexts::Menu& texts,
                               MenuRows& rows) {
    GameObject& panel = MakePanel(engine, "MoreGamesPanel", root, "", &rows[14], 14);
    const Vec2 tile(520.0f, 110.0f);
    GameObject& other =
        SelfButton(engine, "OtherGameBtn", &panel, Vec2(0.0f, 190.0f), tile, "", kContent, "GoToGamePage");
    other.AddComponent<GoToGamePageBtn>();
    rows[15] = OverlayKit::MakeCaptionPair(engine, other, MenuLatinText(15), MenuCirilicText(15));
    GameObject& second = OverlayKit::MakeButton(engine, "SecondGameBtn", &panel, Vec2(0.0f, 55.0f), tile, "", kContent,
                                                menu, {"MoreGame"});
    rows[16] = OverlayKit::MakeCaptionPair(engine, second, MenuLatinText(16), MenuCirilicText(16));
    OverlayKit::MakeButton(engine, "AllGamesBtn", &panel, Vec2(0.0f, -110.0f), tile, texts.allGames, kContent, menu,
                           {"MoreGame"});
    SelfButton(engine, "MoreGamesCloseBtn", &panel, kCloseAt, kCloseSize, texts.close, kContent,
               "DisactivateGO_Native")
        .AddComponent<ActivateDisactivateBtn>()
        .targetGO = panel;
    return panel;
}

GameObject& MakeRateUsPanel(Engine& engine, GameObject& root, GameObject& menu, const LanguageTexts::Menu& texts) {
    GameObject& panel = MakePanel(engine, "RateUsPanel", root, texts.rateUsTitle);
    GameObject& request = OverlayKit::MakeLabel(engine, "RateUsRequest", &panel, Vec2(0.0f, 60.0f), "", 32.0f,
                                                OverlayKit::kTextColor, kContent, 560.0f);
    Label& label = *request.GetComponent<Label>();
    label.height = 420.0f;
    label.wrap = true;
    label.bold = false;
    request.AddComponent<LikeUsBtn>();
    OverlayKit::MakeButton(engine, "RateBtn", &panel, Vec2(0.0f, -220.0f), kCloseSize, texts.rateButton, kContent,
                           menu, {"RateGame"});
    CloseButton(engine, "RateUsCloseBtn", panel, texts);
    return panel;
}

// The leaderboard's background: with no leaderboard service its note says so; with one, the program hands
// the world board to its LeaderboardPanel, whose rows stay hidden until then.
GameObject& MakeLeaderboardBackground(Engine& engine, GameObject& root, const LanguageTexts::Menu& texts) {
    GameObject& background = MakePanel(engine, "LeaderboardBg", root, texts.leaderboardTitle);
    GameObject& note = OverlayKit::MakeLabel(engine, "LeaderboardNote", &background, Vec2(0.0f, 60.0f),
                                             texts.leaderboardEmpty, 36.0f, OverlayKit::kCaptionColor, kContent, 540.0f);
    note.GetComponent<Label>()->wrap = true;
    note.GetComponent<Label>()->height = 200.0f;
    LeaderboardPanel& panel = background.AddComponent<LeaderboardPanel>();
    panel.noteGO = note;
    const auto hiddenLabel = [&](const std::string& name, float y, float size, Color color) -> GameObject& {
        GameObject& label = OverlayKit::MakeLabel(engine, name.c_str(), &background, Vec2(0.0f, y), "", size, color,
                                                  kContent, 560.0f);
        label.SetActive(false);
        return label;
    };
    panel.headingGO = hiddenLabel("LeaderboardHeading", 255.0f, 30.0f, OverlayKit::kCaptionColor);
    for (size_t i = 0; i < LeaderboardPanel::kRows; ++i) {
        panel.rowGOs[i] = hiddenLabel("LeaderboardRow" + std::to_string(i + 1), 200.0f - 40.0f * static_cast<float>(i),
                                      30.0f, OverlayKit::kTextColor);
    }
    panel.mineGO = hiddenLabel("LeaderboardMine", -215.0f, 30.0f, OverlayKit::kCaptionColor);
    panel.statusGO = hiddenLabel("LeaderboardStatus", -262.0f, 22.0f, OverlayKit::kCaptionColor);
    return background;
}

}  // namespace

void BuildLoadingScene(Engine& engine) {
    GameObject& root = OverlayKit::Place(engine, "LoadingScreen", nullptr, Vec2(0.0f));
    MakeTitle(engine, &root);
    OverlayKit::MakeLabel(engine, "LoadingText", &root, Vec2(0.0f, -300.0f), "LOADING...", 48.0f,
                          OverlayKit::kCaptionColor, OverlayKit::kHudDepth);
    // The bar under it fills as the wait for the menu and the window's start-up preparation go on.
    constexpr float kBarWidth = 440.0f, kBarHeight = 18.0f;
    OverlayKit::MakeSprite(engine, "LoadingBarTrack", &root, Vec2(0.0f, -370.0f), Vec2(kBarWidth + 8.0f, kBarHeight + 8.0f),
                           OverlayKit::kPanelColor, OverlayKit::kHudDepth);
    GameObject& fill = OverlayKit::MakeSprite(engine, "LoadingBarFill", &root, Vec2(-0.5f * kBarWidth, -370.0f),
                                              Vec2(0.0f, kBarHeight), OverlayKit::kButtonColor, OverlayKit::kHudDepth + 1);
    fill.GetComponent<Widget>()->pivot = Vec2(0.0f, 0.5f);
    GameObject& percent = OverlayKit::MakeLabel(engine, "LoadingPercent", &root, Vec2(0.0f, -425.0f), "", 32.0f,
                                                OverlayKit::kCaptionColor, OverlayKit::kHudDepth);
    LoadingProgress& progress = root.AddComponent<LoadingProgress>();
    progress.fill = Handle<Widget>(*fill.GetComponent<Widget>());
    progress.percent = Handle<Label>(*percent.GetComponent<Label>());
    progress.fullWidth = kBarWidth;
    progress.waitSeconds = LoadMainMenu::kWaitSeconds;
    root.AddComponent<LoadMainMenu>();
    AddServiceObjects(engine);
}

void BuildMainMenuScene(Engine& engine) {
    AddMenuHooks(engine);
    AddRecordsNotice(engine);
    const LanguageTexts::Menu& texts = LanguageTexts::For(LanguageRule::TextSetFor(engine)).menu;
    engine.CreateObject("BackKey").AddComponent<QuitScript>();
    MakeCourtBackdrop(engine);
    GameObject& root = OverlayKit::Place(engine, "MainMenu", nullptr, Vec2(0.0f));
    root.AddComponent<MainMenuButtons>();
    MenuRows rows;
    MakeMenuTitle(engine, root, rows);

    // On screens taller than 9:16 the court backdrop keeps the board where it is on a 9:16 one and the screen
    // goes on below it; the two modes move down half as far as the row under them, which follows the bottom
    // edge, so that the extra height becomes room between them rather than bare floor under the row.
    constexpr float kModesFollowBottom = 0.5f;
    constexpr float kRowFollowsBottom = 1.0f;
    GameObject& play = OverlayKit::MakeButton(engine, "StartMainModeBtn", &root, Vec2(0.0f, -20.0f), kWide, "", kHud,
                                              root, {"StartMainModGame"});
    rows[7] = OverlayKit::MakeCaptionPair(engine, play, MenuLatinText(7), MenuCirilicText(7));
    OverlayKit::AnchorToScreen(play, Vec2(0.0f, -kModesFollowBottom));
    GameObject& spree = OverlayKit::MakeButton(engine, "StartSpreeModeBtn", &root, Vec2(0.0f, -160.0f), kWide,
                                               texts.spreeMode, kHud, root, {"StartSpreeModGame"});
    OverlayKit::AnchorToScreen(spree, Vec2(0.0f, -kModesFollowBottom));

    GameObject& records = MakeRecordsPanel(engine, root, texts);
    GameObject& myResults = MakeMyResultsPanel(engine, root, texts, rows);
    GameObject& moreGames = MakeMoreGamesPanel(engine, root, root, texts, rows);
    GameObject& rateUs = MakeRateUsPanel(engine, root, root, texts);
    GameObject& leaderboard = MakeLeaderboardBackground(engine, root, texts);

    // The row of round buttons under the two modes; each opens its panel at once.
    // On screens wider than the canvas the row spreads out over part of the spare width, so that on a
    // landscape screen it spans the court instead of a narrow column; there its buttons and captions grow
    // into the room between them (outer neighbours 350 canvas units apart on a 16:9 screen). On screens taller
    // than 9:16 the row and its captions keep their distance to the bottom edge.
    constexpr float kRowY = -330.0f;
    constexpr float kRowSpread = 0.55f;  // of the spare width, for the row's outer buttons
    constexpr IconGrowth kRowGrowth{1.4f, {2.6f, 2.1f}};
    auto spread = [](float x) { return Vec2(kRowSpread * x / 280.0f, -kRowFollowsBottom); };
    IconButton(engine, "RecordsBtn", root, Vec2(-280.0f, kRowY), "trophy_icon", "", nullptr, "Activate", &rows, 8,
               spread(-280.0f), kRowGrowth)
        .AddComponent<SetActivePanel>()
        .target = records;
    IconButton(engine, "MyResultsBtn", root, Vec2(-140.0f, kRowY), "star_icon", "", nullptr, "ActivateGO_Widgets",
               &rows, 10, spread(-140.0f), kRowGrowth)
        .AddComponent<ActivateDisactivateBtn>()
        .targetGO = myResults;
    IconButton(engine, "MoreGamesBtn", root, Vec2(0.0f, kRowY), "play_icon", "", nullptr, "ActivateGO_Native", &rows,
               9, spread(0.0f), kRowGrowth)
        .AddComponent<ActivateDisactivateBtn>()
        .targetGO = moreGames;
    IconButton(engine, "RateUsBtn", root, Vec2(140.0f, kRowY), "heart_icon", texts.rateUs, nullptr, "Activate", nullptr, 0,
               spread(140.0f), kRowGrowth)
        .AddComponent<SetActivePanel>()
        .target = rateUs;
    IconButton(engine, "PrivacyPolicyBtn", root, Vec2(280.0f, kRowY), "info_icon", texts.privacy, nullptr,
               "GoToPolicyPage", nullptr, 0, spread(280.0f), kRowGrowth)
        .AddComponent<PrivacyPolicyBtn>();

    // The corners: the leaderboard on the left, quit on the right. In landscape they grow less than the
    // row and move a little inwards: the button keeps a margin to the corner, the caption's box stays
    // within the screen's side.
    constexpr float kTopY = 560.0f;
    constexpr IconGrowth kCornerGrowth{1.25f, {1.2f, 1.8f}, 20.0f};
    GameObject& leaders =
        IconButton(engine, "LeaderBoardBtn", root, Vec2(-290.0f, kTopY), "podium_icon", texts.leaderboard, nullptr,
                   "ShowLeaderboard", nullptr, 0, Vec2(-1.0f, 1.0f), kCornerGrowth);
    LeaderBoardButton& leaderboardButton = leaders.AddComponent<LeaderBoardButton>();
    leaderboardButton.leaderboardBgSpriteGO = leaderboard;
    OverlayKit::MakeButton(engine, "LeaderboardCloseBtn", &leaderboard, kCloseAt, kCloseSize, texts.close, kContent,
                           leaders, {"HideLeaderboard"});
    GameObject& quit = IconButton(engine, "QuitBtn", root, Vec2(290.0f, kTopY), "power_icon", texts.quit, &root,
                                  "QuitGame", nullptr, 0, Vec2(1.0f, 1.0f), kCornerGrowth);
    if (!engine.GetOs().CanQuit()) {  // a page has nothing to quit
        quit.SetActive(false);
        if (GameObject* caption = engine.Find("QuitBtnCaption")) caption->SetActive(false);
    }
    AddMenuLocalization(root, rows);

    // The arena's murmur from the first frame, so the menu is not silent until its music comes in.
    AudioSource& crowd = engine.CreateObject("ArenaAmbience").AddComponent<AudioSource>();
    crowd.clip = SoundBank::Get("crowd", engine.GetLog());
    crowd.loop = true;
    crowd.volume = 0.9f;
    crowd.playOnEnable = true;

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
