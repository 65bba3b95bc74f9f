// The game in a real window with the offscreen video driver (a GLES 3 context through EGL, no display):
// what a frame of play shows, and how the window's events reach the game.
#include "app/GameWindow.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/RunProgram.h"
#include "app/ScreenTargets.h"
#include "app/ShotSolver.h"
#include "assets/SoundBank.h"
#include "hoop/ExtraTimeCreator.h"
#include "hoop/GoalRing.h"
#include "match/NextLvl.h"
#include "match/PauseController.h"
#include "match/ScoreSistem.h"
#include "match/TimeCounter.h"
#include "platform/backend/SoundDevice.h"
#include "platform/backend/InputInjector.h"
#include "platform/backend/SystemWindow.h"
#include "platform/image/ImageData.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ImageStore.h"
#include "platform/render/PngFile.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Text3D.h"
#include "scenes/Court.h"
#include "scenes/GameWorld.h"
#include "shooting/ImpulseAndAngleController.h"

namespace dunk {
namespace {

struct Rgb {
    float r, g, b;
};

Rgb PixelAt(const ImageData& image, int x, int y) {
    const uint8_t* p = image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// Pixels in the square of half-size `half` around (x, y) (rows from the top) that pass `test`.
template <class Test>
int CountAround(const ImageData& image, int x, int y, int half, Test test) {
    int count = 0;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) count += test(PixelAt(image, x + dx, y + dy)) ? 1 : 0;
    }
    return count;
}

// The colours as lighting leaves them: hue ratios survive, brightness does not.
bool IsLeather(Rgb c) { return c.r > 110.0f && c.g > 0.25f * c.r && c.g < 0.6f * c.r && c.b < 0.3f * c.r; }
bool HasHueOf(Rgb c, const Color& expected) {
    if (c.r < 100.0f) return false;
    return std::abs(c.g / c.r - expected.g / expected.r) < 0.12f && std::abs(c.b / c.r - expected.b / expected.r) < 0.12f;
}
bool Near(Rgb c, const Color& expected, float tolerance) {
    return std::abs(c.r - expected.r * 255.0f) + std::abs(c.g - expected.g * 255.0f) +
               std::abs(c.b - expected.b * 255.0f) < tolerance;
}

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        inject_.reset();
        window_.reset();  // before the engine it is attached to
        world_.reset();
    }

    void Open(const char* scene, bool sound = false, glm::ivec2 size = {540, 960}) {
        world_ = std::make_unique<test::GameWorld>(scene);
        GameWindowOptions options;
        options.vsync = false;
        options.sound = sound;
        options.size = size;
        window_ = GameWindow::Open(**world_, world_->log, options);
        ASSERT_NE(window_, nullptr) << "no offscreen OpenGL ES 3 window (Mesa's EGL and llvmpipe are needed)";
        inject_ = std::make_unique<InputInjector>(window_->Window());
    }

    // One frame as App::Frame runs it, with the fixed frame time of the test world.
    void Frame() {
        window_->BeginFrame();
        world_->Frame();
        window_->EndFrame();
    }
    void RunUntilGameTime(double seconds) {
        while ((*world_)->GetTime().GameSeconds() + 1e-9 < seconds) Frame();
    }

    Engine& E() { return **world_; }
    Vec2 Project(const Vec3& world) {
        const Vec3 s = E().MainCamera()->WorldToScreenPoint(world);
        return {s.x, E().ScreenSize().y - s.y};  // image rows run from the top
    }

    std::unique_ptr<test::GameWorld> world_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<InputInjector> inject_;
};

TEST_F(GameWindowTest, AFrameOfPlayShowsTheWaitingBallTheRimAndTheClock) {
    Open("Game");
    RunUntilGameTime(8.0);
    ASSERT_TRUE(world_->Shown("MainCamera")) << "the intro should be over";
    const std::vector<GameObject*> balls = E().FindAllWithTag("Ball");
    ASSERT_EQ(balls.size(), 1u) << "one ball waits in the shot zone";
    ImageData image;
    ASSERT_TRUE(window_->ReadLastFrame(image));
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    WritePng(image, std::string(DUNK_BINARY_DIR) + "/render-test-game.png", world_->log);  // to look at on failure
    EXPECT_LT(window_->Renderer().Stats().drawCalls, 40);

    // The ball: its leather fills most of the disc where the camera projects it (the seams take the rest).
    const Transform& ball = balls[0]->GetTransform();
    const Vec2 ballAt = Project(ball.Position());
    const float ballRadius = glm::distance(ballAt, Project(ball.Position() + E().MainCamera()->Object().GetTransform().Right() * court::kBallRadius));
    ASSERT_GT(ballRadius, 10.0f);
    const int half = static_cast<int>(ballRadius * 0.5f);
    const int samples = (2 * half + 1) * (2 * half + 1);
    EXPECT_GT(CountAround(image, static_cast<int>(ballAt.x), static_cast<int>(ballAt.y), half, IsLeather), samples / 2)
        << "ball at " << ballAt.x << ", " << ballAt.y;

    // The rim: its colour on the ring's near side and both flanks, and not on the board above it.
    GameObject* rim = world_->Any("RingPhisical");
    ASSERT_NE(rim, nullptr);
    const Color rimColor = rim->GetComponent<MeshRenderer>()->color;
    const Vec3 centre = rim->GetTransform().Position();
    const auto isRim = [&](Rgb c) { return HasHueOf(c, rimColor); };
    for (const Vec3& offset : {Vec3(0.0f, 0.0f, -court::kRimRadius), Vec3(-court::kRimRadius, 0.0f, 0.0f),
                               Vec3(court::kRimRadius, 0.0f, 0.0f)}) {
        const Vec2 at = Project(centre + offset);
        EXPECT_GE(CountAround(image, static_cast<int>(at.x), static_cast<int>(at.y), 3, isRim), 3)
            << "rim at " << at.x << ", " << at.y;
    }
    const Vec2 board = Project(Vec3(centre.x, centre.y + 0.55f, court::kBackboardFrontZ));
    EXPECT_EQ(CountAround(image, static_cast<int>(board.x), static_cast<int>(board.y), 3, isRim), 0);

    // The clock: its text colour in the box where its digits stand, and plain board just below it.
    GameObject* clock = world_->Any("Time3Dtext");
    ASSERT_NE(clock, nullptr);
    const Text3D& text = *clock->GetComponent<Text3D>();
    ASSERT_FALSE(text.text.empty());
    const Vec3 at = clock->GetTransform().Position();
    const Vec2 low = Project(at + Vec3(-text.lineHeight * 0.7f, -text.lineHeight * 0.5f, 0.0f));
    const Vec2 high = Project(at + Vec3(text.lineHeight * 0.7f, text.lineHeight * 0.5f, 0.0f));
    const Vec2 mid = (low + high) * 0.5f;
    const int boxHalf = static_cast<int>(std::abs(high.y - low.y) * 0.5f);
    const auto isText = [&](Rgb c) { return Near(c, text.color, 90.0f); };
    EXPECT_GT(CountAround(image, static_cast<int>(mid.x), static_cast<int>(mid.y), boxHalf, isText), boxHalf * boxHalf / 2)
        << "clock at " << mid.x << ", " << mid.y;
    const Vec2 below = Project(at + Vec3(0.0f, -text.lineHeight * 1.6f, 0.0f));
    EXPECT_LT(CountAround(image, static_cast<int>(below.x), static_cast<int>(below.y), boxHalf, isText), 3);
}

// A basket's "+2" pops in, grows past its size and settles, then rises and fades: its images (the text,
// its outline) are made as it appears and drawn scaled from then on, not made again at each size.
TEST_F(GameWindowTest, ABasketsPopIsRasterisedOnce) {
    Open("Game");
    RunUntilGameTime(8.0);
    ASSERT_TRUE(world_->On<TimeCounter>().startLvlTimeCount) << "in play";
    world_->On<ScoreSistem>().multipl = 1;
    world_->On<TimeCounter>().timeForShowing = 30;
    world_->On<GoalRing>().startGoalRing = true;
    Frame();
    GameObject* label = world_->Any("Add2Score(Clone)");
    ASSERT_NE(label, nullptr);
    const int made = window_->Renderer().Stats().textTexturesMade;
    world_->On<TimeCounter>().startLvlTimeCount = false;  // the board's clock keeps its reading meanwhile
    float largest = 0.0f;
    for (int i = 0; i < 80; ++i) {  // 1.33 s of the label's 1.5
        Frame();
        ASSERT_EQ(world_->Any("Add2Score(Clone)"), label);
        largest = std::max(largest, label->GetTransform().LocalScale().y);
    }
    EXPECT_GT(largest, 1.1f) << "the pop grew past its size";
    EXPECT_EQ(window_->Renderer().Stats().textTexturesMade, made);
}

TEST_F(GameWindowTest, AnImageMadeDuringPlayBecomesATextureAndTheStoreLetsItsPixelsGo) {
    Open("Game");
    Frame();
    ImageStore& images = E().GetImages();
    for (const int side : {8, 16}) {  // the second replaces the first, as the next advert does
        ImageData image{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 200)};
        images.Add("ad_banner", std::move(image));
        Frame();
        EXPECT_TRUE(window_->Scene().FindTexture("ad_banner")) << side;
        ASSERT_TRUE(images.Has("ad_banner"));
        EXPECT_TRUE(images.Find("ad_banner")->pixels.empty()) << "held once, by the texture; side " << side;
    }
    EXPECT_FALSE(world_->LoggedContaining(LogLevel::Error, "Texture not created"));
}

// The bonus panel's title grows in and pulses for seconds; like the pop, it is drawn from one image.
TEST_F(GameWindowTest, TheBonusTitleIsRasterisedOnceThroughItsPulse) {
    Open("Game");
    RunUntilGameTime(12.0);  // after the level's target is shown
    ASSERT_TRUE(world_->On<TimeCounter>().startLvlTimeCount) << "in play";
    world_->On<ExtraTimeCreator>("ExtraTimeCreator").InstExtraTimePanel();
    Frame();
    GameObject* title = world_->Any("ExtraTimeLbl");
    ASSERT_NE(title, nullptr);
    const int made = window_->Renderer().Stats().textTexturesMade;
    world_->On<TimeCounter>().startLvlTimeCount = false;  // the board's clock keeps its reading meanwhile
    float smallest = 10.0f, largest = 0.0f;
    for (int i = 0; i < 300; ++i) {  // 5 s: the arrival, the rise and most of the pulse
        Frame();
        ASSERT_EQ(world_->Any("ExtraTimeLbl"), title);
        smallest = std::min(smallest, title->GetTransform().LocalScale().y);
        largest = std::max(largest, title->GetTransform().LocalScale().y);
    }
    EXPECT_LT(smallest, 1.05f) << "the title grew in";
    EXPECT_GT(largest, 1.2f) << "the title pulsed";
    EXPECT_EQ(window_->Renderer().Stats().textTexturesMade, made);
}

TEST_F(GameWindowTest, PointerBackKeyAndQuitReachTheEngine) {
    Open("Game");
    Frame();
    Input& input = E().GetInput();

    inject_->MouseButton(true, 100, 200);
    window_->BeginFrame();
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 100.5f);
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 960.0f - 200.5f);  // screen pixels from the bottom left
    world_->Frame();

    inject_->MouseMotion(150, 300);
    window_->BeginFrame();
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 150.5f);
    world_->Frame();

    inject_->MouseButton(false, 160, 320);
    window_->BeginFrame();
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 960.0f - 320.5f);
    world_->Frame();

    // A script or the bot owns the pointer: the mouse is left out.
    inject_->MouseButton(true, 10, 10);
    window_->BeginFrame(false);
    EXPECT_FALSE(input.PointerPressed());
    world_->Frame();

    inject_->Key(InjectedKey::Escape);
    window_->BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    world_->Frame();

    EXPECT_FALSE(E().QuitRequested());
    inject_->Quit();
    window_->BeginFrame();
    EXPECT_TRUE(E().QuitRequested());
}

// Flicks by touch as a browser hands a finger's events over, between frames: at a low frame rate, or when
// the press's frame comes late, one frame takes the press and the moves after it (and the lift, for a short
// flick). Each flick picks the ball where the finger went down and throws it through where it lifted.
TEST_F(GameWindowTest, AFlickIsThrownWhicheverFramesItsEventsArriveIn) {
    struct Case {
        const char* what;
        double frameMs;       // the frames' period
        double firstFrameMs;  // the press to the frame that takes it (longer than the period: a late frame)
        int moves;            // evenly spread from the press to the lift, which comes with the last
        double flickMs;
    };
    const Case cases[] = {
        {"60 fps, 6 moves over 160 ms", 1000.0 / 60.0, 1000.0 / 60.0, 6, 160.0},
        {"43 fps, 6 moves over 160 ms, the press's frame late", 1000.0 / 43.0, 2000.0 / 43.0, 6, 160.0},
        {"30 fps, 12 moves over 280 ms", 1000.0 / 30.0, 1000.0 / 30.0, 12, 280.0},
        {"10 fps, 6 moves over 160 ms", 100.0, 100.0, 6, 160.0},
        {"10 fps, 2 moves over 70 ms: the whole flick in one frame", 100.0, 100.0, 2, 70.0},
    };
    Open("Game");
    const Vec2 screen = E().ScreenSize();
    const auto touch = [&](const Vec2& p) { return Vec2(p.x / screen.x, 1.0f - p.y / screen.y); };
    for (const Case& c : cases) {
        GameObject* ball = nullptr;
        for (int i = 0; i < 1200 && (ball = ScreenTargets::WaitingBall(E())) == nullptr; ++i) world_->Frame();
        ASSERT_NE(ball, nullptr) << c.what;
        const Camera& camera = *E().MainCamera();
        const Vec3 at = ball->GetTransform().Position();
        Vec2 from, to;
        ASSERT_TRUE(ScreenTargets::WorldToScreen(E(), at, from)) << c.what;
        ASSERT_TRUE(ShotSolver::AimAt(camera, at, world_->Any("RingPhisical")->GetTransform().Position(),
                                      glm::length(E().GetPhysics().Gravity()), to)) << c.what;

        // From the frame that throws (its physics steps come before the game's hooks): the velocity, the
        // one through the release point of that frame's aim, and the pointer that aim followed.
        RigidBody& body = *ball->GetComponent<RigidBody>();
        const ImpulseAndAngleController& shot = world_->On<ImpulseAndAngleController>("MainCamera");
        std::optional<Vec3> thrown;
        Vec3 expected(0.0f);
        Vec2 aimedAt(0.0f);
        const auto frame = [&](double ms) {
            window_->BeginFrame();
            world_->Frame(ms / 1000.0);
            window_->EndFrame();
            if (!body.UseGravity() || thrown) return;
            thrown = body.Velocity();
            expected = ShotSolver::LaunchVelocity(shot.touchedBallPos, shot.posFingerUp, ShotSolver::kRiseAngle,
                                                  glm::length(E().GetPhysics().Gravity()));
            aimedAt = Vec2(shot.mousePos);
        };
        inject_->Finger(true, 3, touch(from).x, touch(from).y);
        int sent = 0;
        for (int k = 0; sent < c.moves; ++k) {
            const double frameAt = c.firstFrameMs + k * c.frameMs;
            for (; sent < c.moves && (sent + 1) * c.flickMs / c.moves < frameAt; ++sent) {
                const Vec2 p = touch(from + (to - from) * (static_cast<float>(sent + 1) / static_cast<float>(c.moves)));
                inject_->FingerMotion(3, p.x, p.y);
                if (sent + 1 == c.moves) inject_->Finger(false, 3, p.x, p.y);
            }
            frame(k == 0 ? c.firstFrameMs : c.frameMs);
        }
        frame(c.frameMs);  // the lift's own frame, when it came with the press
        EXPECT_TRUE(thrown.has_value()) << c.what << ": not thrown";
        if (!thrown) continue;
        EXPECT_LT(glm::distance(aimedAt, to), 0.5f) << c.what << ": aimed at " << aimedAt.x << ", " << aimedAt.y
                                                    << ", not where the finger lifted";
        EXPECT_LT(glm::distance(shot.touchedBallPos, at), 0.05f) << c.what << ": another pick than the ball";
        EXPECT_NEAR(thrown->x, expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(thrown->z, expected.z, 1e-3f) << c.what;
    }
}

TEST_F(GameWindowTest, LosingTheWindowDuringPlayPausesAsThePauseButtonDoes) {
    Open("Game");
    RunUntilGameTime(7.0);
    ASSERT_TRUE(world_->Shown("PauseBtn"));
    ASSERT_EQ(world_->TimeScale(), 1.0f);

    inject_->WindowChange(InjectedWindowChange::FocusLost);
    Frame();
    EXPECT_TRUE(world_->Shown("PauseMenu"));
    EXPECT_FALSE(world_->Shown("PauseBtn"));
    EXPECT_EQ(world_->TimeScale(), 0.0f);
    EXPECT_TRUE(world_->On<PauseController>().pauseOn);

    // Already paused: minimising and coming back change nothing more.
    inject_->WindowChange(InjectedWindowChange::FocusGained);
    inject_->WindowChange(InjectedWindowChange::Minimized);
    Frame();
    inject_->WindowChange(InjectedWindowChange::Restored);
    Frame();
    EXPECT_TRUE(world_->Shown("PauseMenu"));
    EXPECT_EQ(world_->TimeScale(), 0.0f);
    int pauses = 0;
    for (const LogLine& line : world_->log.Captured()) pauses += line.text.find("game paused") != std::string::npos;
    EXPECT_EQ(pauses, 1);

    world_->Click("ContinueBtn");
    ASSERT_EQ(world_->TimeScale(), 1.0f);
    inject_->WindowChange(InjectedWindowChange::Minimized);
    Frame();
    EXPECT_TRUE(world_->Shown("PauseMenu"));
    EXPECT_EQ(world_->TimeScale(), 0.0f);
}

TEST_F(GameWindowTest, LosingTheWindowOutsidePlayChangesNothing) {
    Open("MainMenu");
    Frame();
    inject_->WindowChange(InjectedWindowChange::FocusLost);
    Frame();
    EXPECT_EQ(world_->TimeScale(), 1.0f);
    EXPECT_FALSE(world_->LoggedContaining(LogLevel::Info, "game paused"));
}

struct FocusLoss {
    const char* name;
    const char* scene;
    int score;            // at the end of level 1; < 0: lose the window during play
    double after;         // seconds after the judgement
    bool pauses;
};

void PrintTo(const FocusLoss& c, std::ostream* os) { *os << c.name; }

class LosingTheWindow : public ::testing::TestWithParam<FocusLoss> {};

// What losing the window means is decided by the game, so this needs no window: a pause only while the
// pause button is shown and the level is not judged.
TEST_P(LosingTheWindow, PausesOnlyWhereAPauseIsPossible) {
    const FocusLoss& c = GetParam();
    test::GameWorld w(c.scene);
    if (c.score < 0) {
        w.Run(8.0);
    } else {
        w.On<ScoreSistem>().curScore = c.score;
        ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome != "none"; }));
        w.Run(c.after);
    }
    const float scale = w.TimeScale();
    const bool pauseShown = w.Shown("PauseBtn");
    const bool pauseOn = w.On<PauseController>().pauseOn;
    GameWindow::PauseForBackground(*w);
    w.Frame();
    EXPECT_EQ(w.Shown("PauseMenu"), c.pauses);
    EXPECT_EQ(w.On<PauseController>().pauseOn, c.pauses || pauseOn);
    EXPECT_EQ(w.TimeScale(), c.pauses ? 0.0f : scale);
    EXPECT_EQ(w.Shown("PauseBtn"), c.pauses ? false : pauseShown);
    EXPECT_EQ(w.LoggedContaining(LogLevel::Info, "game paused"), c.pauses);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LosingTheWindow,
    ::testing::Values(FocusLoss{"InPlay", "Game", -1, 0.0, true},
                      FocusLoss{"OverTheWinPanel", "Game", 300, 0.1, false},
                      FocusLoss{"OverTheFrozenWinPanel", "SpreeModGame", 950, 1.5, false},
                      FocusLoss{"OverTheGameOverPanel", "Game", 0, 0.1, false},
                      FocusLoss{"OverTheLevelCompletedPanel", "SpreeModGame", 60, 0.1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first-shot tutorial holds the game still: losing the window then pauses nothing (resumed, such a
// pause would run the game under the tutorial), and closing the tutorial lets the game run as before.
TEST(LosingTheWindowOverTheTutorial, LeavesItAsItIs) {
    test::GameWorld w("Game", {}, /*tutorialDue=*/true);
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown("TutorPanel"); }, 15.0));
    ASSERT_FLOAT_EQ(w.TimeScale(), 0.0f);
    GameWindow::PauseForBackground(*w);
    w.Frame();
    EXPECT_FALSE(w.Shown("PauseMenu"));
    EXPECT_FALSE(w.On<PauseController>().pauseOn);
    EXPECT_TRUE(w.Shown("TutorPanel"));
    EXPECT_FALSE(w.LoggedContaining(LogLevel::Info, "game paused"));
    w.Click("TutorCloseArea");
    EXPECT_FLOAT_EQ(w.TimeScale(), 1.0f);
    EXPECT_TRUE(w.Shown("PauseBtn"));
}

TEST_F(GameWindowTest, AResizedWindowResizesTheScreenAndTheOverlayFitsIt) {
    Open("Game");
    EXPECT_EQ(E().ScreenSize(), Vec2(540.0f, 960.0f));
    window_->Window().SetWindowSize({720, 720});
    Frame();
    EXPECT_EQ(E().ScreenSize(), Vec2(720.0f, 720.0f));
    EXPECT_FLOAT_EQ(E().GetUi().CanvasScale(), 720.0f / 1280.0f);
    EXPECT_FLOAT_EQ(E().MainCamera()->Aspect(), 1.0f);
}

// The scene goes straight into a window that starts at full scale. A tall phone's window starts below it
// on a software GPU and has no depth to spare: brought down to a size drawn at full scale, its scene
// keeps to a target of its own, and looks as the small window's does.
TEST_F(GameWindowTest, OnlyAWindowThatStartsAtFullScaleTakesTheSceneStraightIn) {
    Open("Game");
    RunUntilGameTime(3.0);
    ASSERT_TRUE(window_->Renderer().SoftwareRenderer()) << "the sizes below are a software GPU's";
    EXPECT_TRUE(window_->Renderer().SceneDrawnIntoWindow());
    ImageData straight;
    ASSERT_TRUE(window_->Renderer().ReadPixels(straight));
    window_.reset();
    world_.reset();

    Open("Game", false, {1080, 2400});
    Frame();
    EXPECT_FALSE(window_->Renderer().SceneDrawnIntoWindow());
    EXPECT_EQ(window_->Renderer().SceneSize(), glm::ivec2(540, 1200));
    window_->Window().SetWindowSize({540, 960});
    RunUntilGameTime(3.0);
    EXPECT_FLOAT_EQ(window_->Renderer().RenderScale(), 1.0f);
    EXPECT_FALSE(window_->Renderer().SceneDrawnIntoWindow());
    EXPECT_EQ(window_->Renderer().SceneSize(), glm::ivec2(540, 960));
    ImageData viaTarget;
    ASSERT_TRUE(window_->Renderer().ReadPixels(viaTarget));
    ASSERT_EQ(viaTarget.width, straight.width);
    ASSERT_EQ(viaTarget.height, straight.height);
    // Drawn either way, a few texels of the crowd land a row apart; nothing else may differ.
    size_t apart = 0;
    for (size_t i = 0; i < straight.pixels.size(); ++i) {
        apart += std::abs(static_cast<int>(straight.pixels[i]) - static_cast<int>(viaTarget.pixels[i])) > 8 ? 1 : 0;
    }
    EXPECT_LT(apart, straight.pixels.size() / 1000) << "the same frame through a target looks as it does drawn straight in";
}

TEST_F(GameWindowTest, TheScenesSoundsGoToTheMixerUntilTheWindowCloses) {
    Open("Game", true);
    SoundDevice* mixer = window_->Sound();
    ASSERT_NE(mixer, nullptr);
    const AudioClip bell = SoundBank::Get("bell", world_->log);
    EXPECT_GE(E().GetAudio().Play(bell, world_->Controller(), 1.0f, false), 0);
    EXPECT_GE(mixer->PlayingChannels(), 1);
    window_.reset();
    EXPECT_EQ(E().GetAudio().Play(bell, world_->Controller(), 1.0f, false), -1);  // detached, nothing dangles
}

// The program itself: a windowed run with the offscreen driver writes its last frame on exit.
TEST(GameProgramTest, ScreenshotOfTheLastFrameOnExitAndNoneHeadless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string png = test::FreshDataDir() + "/shot.png";
    const test::ProgramRun run = test::RunDunkstorm("--scene Game --seconds 2 --window 360x640 --log-level error "
                                                     "--screenshot " + png + " --data-dir " + test::FreshDataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << png;
    EXPECT_EQ(width, 360);
    EXPECT_EQ(height, 640);
    // Not one flat colour: the court and the overlay are in it.
    int differing = 0;
    for (int i = 3; i < width * height * 3; i += 3) differing += pixels[i] != pixels[0] || pixels[i + 1] != pixels[1];
    stbi_image_free(pixels);
    EXPECT_GT(differing, width * height / 2);
    std::filesystem::remove_all(std::filesystem::path(png).parent_path());

    const test::ProgramRun headless =
        test::RunDunkstorm("--headless --seconds 1 --screenshot " + png + " --data-dir " + test::FreshDataDir());
    EXPECT_EQ(headless.exitCode, 2);
    EXPECT_NE(headless.err.find("--screenshot needs the window"), std::string::npos) << headless.err;
}

}  // namespace
}  // namespace dunk
