// The game drawn on every screen shape a phone or a desktop window has (offscreen driver, real GL): the
// court's width stays in view, the HUD buttons sit in the screen's corners, every text of a result or
// pause panel stays inside its panel, and no frame of the intro flight shows the clear colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameWindow.h"
#include "match/NextLvl.h"
#include "match/ScoreSistem.h"
#include "platform/image/ImageData.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextRasterizer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"
#include "scenes/Court.h"
#include "scenes/GameWorld.h"

namespace dunk {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

const Shape kShapes[] = {
    {"Portrait9x16Small", 540, 960},   {"Portrait9x16", 720, 1280},       {"Portrait9x16Full", 1080, 1920},
    {"Portrait20x9", 1080, 2400},      {"Portrait3x4", 960, 1280},        {"Landscape16x9", 1280, 720},
    {"Landscape4x3", 1280, 960},       {"Landscape20x9", 2400, 1080},
};

// A window of the given shape on a headless game world.
class ShapedGame {
public:
    ShapedGame(const char* scene, const Shape& shape) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        world = std::make_unique<test::GameWorld>(scene);
        GameWindowOptions options;
        options.size = {shape.width, shape.height};
        options.vsync = false;
        options.sound = false;
        window = GameWindow::Open(**world, world->log, options);
    }
    ~ShapedGame() {
        window.reset();  // before the engine it is attached to
        world.reset();
    }
    Engine& E() { return **world; }

    // One drawn frame; the frames before it run the game without drawing.
    ImageData Draw() {
        window->BeginFrame();
        world->Frame();
        window->EndFrame();
        ImageData image;
        EXPECT_TRUE(window->ReadLastFrame(image));
        return image;
    }
    // Screen pixels with rows from the top, as the image has them.
    Vec2 Project(const Vec3& point) {
        const Vec3 s = E().MainCamera()->WorldToScreenPoint(point);
        return {s.x, E().ScreenSize().y - s.y};
    }
    // An overlay object's rectangle in image pixels (rows from the top): low and high corners.
    bool ScreenRect(const GameObject& object, Vec2& low, Vec2& high) {
        Vec2 centre, size;
        if (!E().GetUi().CanvasRect(object, centre, size)) return false;
        const Ui& ui = E().GetUi();
        const Vec2 a = ui.CanvasToScreen(centre - size * 0.5f), b = ui.CanvasToScreen(centre + size * 0.5f);
        const float h = E().ScreenSize().y;
        low = Vec2(a.x, h - b.y);
        high = Vec2(b.x, h - a.y);
        return true;
    }

    std::unique_ptr<test::GameWorld> world;
    std::unique_ptr<GameWindow> window;
};

bool Inside(const Vec2& p, const ImageData& image, float margin = 0.0f) {
    return p.x >= margin && p.y >= margin && p.x <= image.width - margin && p.y <= image.height - margin;
}

class OnEveryShape : public ::testing::TestWithParam<Shape> {};

TEST_P(OnEveryShape, TheCourtsWidthIsInViewAndTheHudButtonsSitInTheCorners) {
    const Shape& shape = GetParam();
    ShapedGame game("Game", shape);
    ASSERT_NE(game.window, nullptr) << "no offscreen OpenGL ES 3 window (Mesa's EGL and llvmpipe are needed)";
    game.world->RunUntilGameTime(8.0);
    ASSERT_TRUE(game.world->Shown("MainCamera")) << "the intro should be over";
    const ImageData image = game.Draw();
    ASSERT_EQ(image.width, shape.width);
    ASSERT_EQ(image.height, shape.height);
    WritePng(image, std::string(DUNK_BINARY_DIR) + "/render-shape-" + shape.name + ".png", game.world->log);

    // The rim and the backboard's four corners are on screen, and so are the board's three readings.
    const Vec3 rim = game.world->Any("RingPhisical")->GetTransform().Position();
    EXPECT_TRUE(Inside(game.Project(rim), image, 4.0f));
    const Vec3 board = game.world->Any("Backboard")->GetTransform().Position();
    const Vec3 half = game.world->Any("Backboard")->GetTransform().LocalScale() * 0.5f;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            const Vec2 corner = game.Project(Vec3(board.x + x * half.x, board.y + y * half.y, court::kBackboardFrontZ));
            EXPECT_TRUE(Inside(corner, image)) << "board corner at " << corner.x << ", " << corner.y;
        }
    }
    for (const char* reading : {"Time3Dtext", "Lvl3Dtext", "Score3Dtext"}) {
        const Vec3 at = game.world->Any(reading)->GetTransform().Position();
        for (float side : {-0.2f, 0.2f}) {  // about the half-width of a three-digit reading
            EXPECT_TRUE(Inside(game.Project(at + Vec3(side, 0.0f, 0.0f)), image, 2.0f)) << reading;
        }
    }

    // The framing: the hoop near the middle, the board large enough to read, the crowd (not the bare roof)
    // over it up to the corner buttons, and no wide band of bare floor under the waiting ball.
    {
        const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
        const float hoopX = game.Project(rim).x / w;
        EXPECT_GT(hoopX, 0.4f) << "the hoop's share across the screen";
        EXPECT_LT(hoopX, 0.66f) << "the hoop's share across the screen";
        const float boardWidth =
            game.Project(Vec3(board.x + half.x, board.y, court::kBackboardFrontZ)).x -
            game.Project(Vec3(board.x - half.x, board.y, court::kBackboardFrontZ)).x;
        EXPECT_GT(boardWidth, 0.45f * std::min(w, h)) << "the board's width";
        const Vec3 camera = game.E().MainCamera()->Object().GetTransform().Position();
        const float standsTop =
            game.Project(Vec3(camera.x, court::arena::kStandsTopY, court::arena::kStandsTopFrontZ)).y;
        EXPECT_LT(standsTop / h, 0.12f) << "bare roof over the crowd";
        const float ballBottom = game.Project(court::kSpawnPoint - Vec3(0.0f, court::kBallRadius, 0.0f)).y;
        EXPECT_LT((h - ballBottom) / h, 0.25f) << "bare floor under the waiting ball";
        EXPECT_GT((h - ballBottom) / h, 0.05f) << "room under the ball for the thumb";
    }

    // The mode's caption on the board: its rectangle (as wide as the font draws its longest line) on the
    // board, clear of the readings, with its navy letters drawn and no rim or net in front of them.
    {
        const GameObject& caption = *game.world->Any("BasketQuad");
        const Text3D& text = *caption.GetComponent<Text3D>();
        TextRasterizer font(game.world->log);
        TextImage lines;
        ASSERT_TRUE(font.Rasterize(text.text, 64, text.bold, TextAlign::Center, lines));
        const float unit = text.lineHeight / static_cast<float>(lines.lineSkip);
        const Vec3 at = caption.GetTransform().Position();
        const Vec3 extent(0.5f * unit * lines.image.width, 0.5f * unit * lines.image.height, 0.0f);
        const Vec2 a = game.Project(at - extent), b = game.Project(at + extent);
        const Vec2 low = glm::min(a, b), high = glm::max(a, b);
        const Vec2 boardLow = game.Project(Vec3(board.x - half.x, board.y + half.y, court::kBackboardFrontZ));
        const Vec2 boardHigh = game.Project(Vec3(board.x + half.x, board.y - half.y, court::kBackboardFrontZ));
        EXPECT_TRUE(low.x > boardLow.x && low.y > boardLow.y && high.x < boardHigh.x && high.y < boardHigh.y)
            << "the caption on the board";
        for (const char* reading : {"Time3Dtext", "Lvl3Dtext", "Score3Dtext", "TimeCaption", "LevelCaption", "ScoreCaption"}) {
            const Vec3 r = game.world->Any(reading)->GetTransform().Position();
            const float h = game.world->Any(reading)->GetComponent<Text3D>()->lineHeight * 0.5f;
            EXPECT_LT(game.Project(r - Vec3(0.0f, h, 0.0f)).y, low.y) << "the caption stays under " << reading;
        }
        int rim = 0, letters = 0;
        for (int y = std::max(0, static_cast<int>(low.y)); y < std::min(image.height, static_cast<int>(high.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(low.x)); x < std::min(image.width, static_cast<int>(high.x)); ++x) {
                const uint8_t* p = image.At(x, y);
                rim += p[0] > 150 && p[1] > 50 && p[1] < 0.7f * p[0] && p[2] < 0.45f * p[0] ? 1 : 0;
                letters += p[2] > p[0] + 25 && p[0] < 140 ? 1 : 0;
            }
        }
        const float area = (high.x - low.x) * (high.y - low.y);
        EXPECT_EQ(rim, 0) << "rim-coloured pixels over the caption \"" << text.text << '"';
        EXPECT_GT(static_cast<float>(letters), 0.08f * area) << "the caption's letters are drawn";
    }

    // The pause and sound buttons: wholly on screen, close to their top corners, and drawn there.
    const float reach = 0.13f * static_cast<float>(std::min(image.width, image.height));
    for (const auto& [name, right] : {std::pair{"PauseBtn", true}, std::pair{"SoundBtn", false}}) {
        Vec2 low, high;
        ASSERT_TRUE(game.ScreenRect(*game.world->Any(name), low, high));
        EXPECT_TRUE(Inside(low, image) && Inside(high, image)) << name;
        const Vec2 centre = (low + high) * 0.5f;
        EXPECT_LT(right ? image.width - centre.x : centre.x, reach) << name;
        EXPECT_LT(centre.y, reach) << name;
        const uint8_t* p = image.At(static_cast<int>(centre.x), static_cast<int>(low.y + 0.12f * (high.y - low.y)));
        EXPECT_TRUE(p[0] > 150 && p[1] > 60 && p[1] < 0.75f * p[0] && p[2] < 0.4f * p[0])
            << name << " shows " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
}

struct PanelCase {
    const char* panel;
    const char* scene;
    int score;  // at the end of level 1; < 0: the pause panel during play
    const char* outcome;
};

// Every text of each panel the game shows stays inside the panel's rectangle on screen: by the labels'
// rectangles, and by the drawn pixels, with the world and every other overlay hidden so that nothing but
// the panel is lit.
TEST_P(OnEveryShape, EveryPanelTextStaysInsideItsPanel) {
    const Shape& shape = GetParam();
    const PanelCase cases[] = {{"NextLvlPanel", "Game", 60, "completed"},
                               {"NextLvlPanel", "SpreeModGame", 60, "completed"},
                               {"NextLvlPanel", "Game", 0, "over"},
                               {"YouWinPanel", "Game", 300, "won"},
                               {"PauseMenu", "Game", -1, ""}};
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.panel + " " + c.outcome);
        ShapedGame game(c.scene, shape);
        ASSERT_NE(game.window, nullptr);
        test::GameWorld& w = *game.world;
        if (c.score < 0) {
            w.RunUntilGameTime(8.0);
            w.Click("PauseBtn");
            w.Frame();
        } else {
            w.On<ScoreSistem>().curScore = c.score;
            ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome != "none"; }));
            ASSERT_EQ(w.On<NextLvl>().outcome, c.outcome);
            w.Run(0.2);
        }
        GameObject* panel = w.Any(c.panel);
        ASSERT_TRUE(panel != nullptr && panel->ActiveInHierarchy());
        for (const char* camera : {"MainCamera", "IntroCamera"}) {
            if (GameObject* object = w.Any(camera)) object->SetActive(false);
        }
        GameObject* overlayRoot = panel->GetTransform().Parent() ? &panel->GetTransform().Parent()->Object() : nullptr;
        ASSERT_NE(overlayRoot, nullptr);
        for (Transform* sibling : overlayRoot->GetTransform().Children()) {
            if (&sibling->Object() != panel) sibling->Object().SetActive(false);
        }
        const ImageData image = game.Draw();
        WritePng(image, std::string(DUNK_BINARY_DIR) + "/render-panel-" + shape.name + "-" + c.scene + "-" +
                            c.panel + "-" + c.outcome + ".png", w.log);

        Vec2 panelLow, panelHigh;
        ASSERT_TRUE(game.ScreenRect(*panel, panelLow, panelHigh));
        EXPECT_TRUE(Inside(panelLow, image) && Inside(panelHigh, image)) << "the panel itself is on screen";
        int labels = 0;
        for (Component* component : game.E().LiveComponents()) {
            auto* label = dynamic_cast<Label*>(component);
            if (label == nullptr || !label->ActiveAndEnabled() || label->text.empty()) continue;
            const Transform* up = &label->Object().GetTransform();
            while (up != nullptr && &up->Object() != panel) up = up->Parent();
            if (up == nullptr) continue;
            ++labels;
            Vec2 low, high;
            ASSERT_TRUE(game.ScreenRect(label->Object(), low, high));
            EXPECT_TRUE(low.x >= panelLow.x - 0.5f && high.x <= panelHigh.x + 0.5f && low.y >= panelLow.y - 0.5f &&
                        high.y <= panelHigh.y + 0.5f)
                << '"' << label->text << "\" is placed outside its panel";
            // Lit pixels in the label's rows left and right of the panel: its text spilling out.
            int spilled = 0;
            for (int y = std::max(0, static_cast<int>(low.y)); y < std::min(image.height, static_cast<int>(high.y)); ++y) {
                for (int x = 0; x < image.width; ++x) {
                    if (x >= panelLow.x - 1.0f && x <= panelHigh.x + 1.0f) continue;
                    const uint8_t* p = image.At(x, y);
                    spilled += p[0] + p[1] + p[2] > 90 ? 1 : 0;
                }
            }
            EXPECT_EQ(spilled, 0) << '"' << label->text << "\" is drawn outside its panel";
        }
        EXPECT_GE(labels, 3) << "the panel's texts";
    }
}

// The main menu: the arena fills the whole screen behind it (not one pixel of the camera's clear colour),
// the leaderboard and quit buttons sit wholly on screen in the top corners with their captions, the row of
// round buttons stays on screen near the bottom edge under the two modes, and the title stays at the top
// between the corner buttons.
TEST_P(OnEveryShape, TheMenuFillsTheScreenWithItsCornerButtonsInTheCorners) {
    const Shape& shape = GetParam();
    ShapedGame game("MainMenu", shape);
    ASSERT_NE(game.window, nullptr);
    test::GameWorld& w = *game.world;
    constexpr Color kSentinel{1.0f, 0.0f, 1.0f, 1.0f};  // a colour no scenery has
    w.Any("MenuCamera")->GetComponent<Camera>()->background = kSentinel;
    w.Run(0.5);
    const ImageData image = game.Draw();
    WritePng(image, std::string(DUNK_BINARY_DIR) + "/render-menu-" + shape.name + ".png", w.log);
    int cleared = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            cleared += p[0] > 200 && p[1] < 40 && p[2] > 200 ? 1 : 0;
        }
    }
    EXPECT_EQ(cleared, 0) << "pixels where the menu's backdrop shows nothing";

    const float reach = 0.16f * static_cast<float>(std::min(image.width, image.height));
    for (const auto& [name, right] : {std::pair{"LeaderBoardBtn", false}, std::pair{"QuitBtn", true}}) {
        Vec2 low, high, captionLow, captionHigh;
        ASSERT_TRUE(game.ScreenRect(*w.Any(name), low, high));
        ASSERT_TRUE(game.ScreenRect(*w.Any(std::string(name) + "Caption"), captionLow, captionHigh));
        EXPECT_TRUE(Inside(low, image) && Inside(high, image)) << name;
        const Vec2 centre = (low + high) * 0.5f;
        EXPECT_LT(right ? image.width - centre.x : centre.x, reach) << name;
        EXPECT_LT(centre.y, reach) << name;
        const Vec2 captionCentre = (captionLow + captionHigh) * 0.5f;
        EXPECT_NEAR(captionCentre.x, centre.x, 1.0f) << name << "'s caption stays under it";
        EXPECT_GT(captionCentre.y, high.y - 1.0f) << name << "'s caption stays under it";
        EXPECT_LT(captionCentre.y, high.y + 0.5f * (high.y - low.y)) << name << "'s caption stays under it";
    }
    // The row of round buttons spreads out on wide screens, each button still wholly on screen and clear
    // of its neighbours.
    float rightOfPrevious = -1.0f;
    for (const char* name : {"RecordsBtn", "MyResultsBtn", "MoreGamesBtn", "RateUsBtn", "PrivacyPolicyBtn"}) {
        Vec2 low, high;
        ASSERT_TRUE(game.ScreenRect(*w.Any(name), low, high));
        EXPECT_TRUE(Inside(low, image) && Inside(high, image)) << name;
        EXPECT_GT(low.x, rightOfPrevious) << name;
        rightOfPrevious = high.x;
    }
    // From the net down: the two modes and the row, one under the other without touching, the row close
    // enough to the bottom edge that a tall screen shows no wide band of bare floor under its captions.
    const float netBottom = game.Project(court::kRimCentre - Vec3(0.0f, court::kNetLength, 0.0f)).y;
    float bottomOfPrevious = netBottom;
    for (const char* name : {"StartMainModeBtn", "StartSpreeModeBtn", "MoreGamesBtn", "RateUsBtnCaption"}) {
        Vec2 low, high;
        ASSERT_TRUE(game.ScreenRect(*w.Any(name), low, high));
        EXPECT_GT(low.y, bottomOfPrevious) << name << " overlaps what is above it";
        bottomOfPrevious = high.y;
    }
    EXPECT_LT(static_cast<float>(image.height) - bottomOfPrevious, 0.18f * static_cast<float>(image.height))
        << "bare band under the row's captions";
    Vec2 titleLow, titleHigh;
    ASSERT_TRUE(game.ScreenRect(*w.Any("MenuTitle_topLatin"), titleLow, titleHigh));
    EXPECT_TRUE(Inside(titleLow, image) && Inside(titleHigh, image));
    EXPECT_LT(titleLow.y, reach) << "the title at the top of the screen";
}

INSTANTIATE_TEST_SUITE_P(Shapes, OnEveryShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Small windows of the shapes from 4:3 to 20:9 both ways, for the intro's frame-by-frame checks.
const Shape kIntroShapes[] = {{"Portrait9x16", 540, 960},  {"Portrait20x9", 540, 1200}, {"Portrait3x4", 720, 960},
                              {"Landscape16x9", 960, 540}, {"Landscape20x9", 1200, 540}, {"Landscape4x3", 960, 720}};

// Pixels of an image brighter than the black of the intro's curtains.
int LitPixels(const ImageData& image) {
    int lit = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            lit += std::max({p[0], p[1], p[2]}) > 12 ? 1 : 0;
        }
    }
    return lit;
}

// The intro flies the camera from high behind the court down to the player's place; every 0.1 s of it the
// picture is all scenery (or the intro's own curtains): not one pixel of the cameras' clear colour.
TEST(IntroFlight, NoFrameShowsTheClearColour) {
    for (const Shape& shape : kIntroShapes) {
        SCOPED_TRACE(shape.name);
        ShapedGame game("Game", shape);
        ASSERT_NE(game.window, nullptr);
        // A colour no scenery has, so that any pixel of it is the clear colour showing through.
        constexpr Color kSentinel{1.0f, 0.0f, 1.0f, 1.0f};
        for (const char* name : {"IntroCamera", "MainCamera"}) game.world->Any(name)->GetComponent<Camera>()->background = kSentinel;
        int frames = 0;
        for (int tenth = 1; tenth <= 36; ++tenth) {
            game.world->RunUntilGameTime(0.1 * tenth - 1.0 / 60.0);
            const ImageData image = game.Draw();
            ++frames;
            int cleared = 0;
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    const uint8_t* p = image.At(x, y);
                    cleared += p[0] > 200 && p[1] < 40 && p[2] > 200 ? 1 : 0;
                }
            }
            EXPECT_EQ(cleared, 0) << "at " << game.E().GetTime().GameSeconds() << " s";
            if (cleared > 0) {
                WritePng(image, std::string(DUNK_BINARY_DIR) + "/render-intro-void-" + shape.name + ".png", game.world->log);
            }
        }
        EXPECT_EQ(frames, 36);
        EXPECT_TRUE(game.world->Shown("MainCamera")) << "the flight is over by 3.6 s";
    }
}

// The curtains cover the whole screen, edge to edge, in the first frame and in the frame where the game
// camera takes over from the intro's: no band of scenery above, below or beside them on any shape.
TEST(IntroFlight, TheCurtainsCoverTheWholeScreenAtTheStartAndAtTheCameraSwitch) {
    for (const Shape& shape : kIntroShapes) {
        SCOPED_TRACE(shape.name);
        ShapedGame game("Game", shape);
        ASSERT_NE(game.window, nullptr);
        ImageData image = game.Draw();
        EXPECT_EQ(LitPixels(image), 0) << "the first frame";
        if (LitPixels(image) > 0) {
            WritePng(image, std::string(DUNK_BINARY_DIR) + "/render-intro-start-" + shape.name + ".png", game.world->log);
        }
        game.world->RunUntilGameTime(3.1);
        ASSERT_FALSE(game.world->Shown("MainCamera"));
        int frames = 0;
        while (!game.world->Shown("MainCamera") && frames++ < 60) image = game.Draw();
        ASSERT_TRUE(game.world->Shown("MainCamera")) << "the game camera takes over by 4.1 s";
        EXPECT_EQ(LitPixels(image), 0) << "at " << game.E().GetTime().GameSeconds() << " s, the switch";
        if (LitPixels(image) > 0) {
            WritePng(image, std::string(DUNK_BINARY_DIR) + "/render-intro-switch-" + shape.name + ".png", game.world->log);
        }
    }
}

}  // namespace
}  // namespace dunk
