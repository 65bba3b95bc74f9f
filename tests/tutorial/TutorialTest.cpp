// The first-shot tutorial in the real game scene: when it shows, how it stands the game still, how it is
// closed, its hands and its flick watch.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "match/Records.h"
#include "match/TimeCounter.h"
#include "platform/Settings.h"
#include "platform/scene/Camera.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Ui.h"
#include "scenes/Court.h"
#include "scenes/GameWorld.h"
#include "shooting/IsBallInShotTrigger.h"
#include "tutorial/HandMoveTutorController.h"
#include "tutorial/StartTutor.h"

namespace dunk::test {
namespace {

constexpr double kRequestAt = 7.5;  // the level clock starts at 6.7 s, the request follows 0.8 s later

struct TutorWorld : GameWorld {
    explicit TutorWorld(const char* scene = "Game") : GameWorld(scene, {}, true) {}
    bool Up() const { return Shown("TutorPanel"); }
    std::optional<int32_t> Stored() {
        Settings& s = engine->GetSettings();
        if (!Records::HasInt(s, Records::kTutorAvailability)) return std::nullopt;
        return Records::Read(s, Records::kTutorAvailability);
    }
    // Runs until the overlay is up; the game time it came up at.
    double UntilUp() {
        EXPECT_TRUE(RunUntil([&] { return Up(); }, 12.0));
        return GameTime();
    }
    int Hands() const {
        int n = 0;
        for (Component* c : engine->LiveComponents()) {
            n += c->Object().Name() == "TutorHand(Clone)" && !c->Object().DestroyPending() &&
                         c->Type().Name() == "HandMoveTutor"
                     ? 1
                     : 0;
        }
        return n;
    }
    void PressAndRelease(const Vec2& down, const Vec2& up) {
        engine->GetInput().PointerDown(down);
        Frame();
        engine->GetInput().PointerMove(up);
        Frame();
        engine->GetInput().PointerUp(up);
        Frame();
    }
};

TEST(Tutorial, AFreshPlayerSeesItAtTheFirstRequestAndTheGameStandsStillUntilTheCloseAreaIsTapped) {
    TutorWorld w;
    EXPECT_FALSE(w.Up());
    const double shownAt = w.UntilUp();
    // At the first physics step after the request, which the frame then ends.
    EXPECT_NEAR(shownAt, kRequestAt, 0.05);
    EXPECT_TRUE(w.Shown("TutorCloseArea"));
    EXPECT_EQ(w.TimeScale(), 0.0f);
    const int32_t clock = w.On<TimeCounter>().timeForShowing;
    const double physics = w->GetTime().PhysicsSeconds();
    w.Run(4.0);
    EXPECT_EQ(w.GameTime(), shownAt) << "no game time passes while the tutorial is up";
    EXPECT_EQ(w->GetTime().PhysicsSeconds(), physics);
    EXPECT_EQ(w.On<TimeCounter>().timeForShowing, clock);

    w.Tap();  // on the court, outside the close area
    EXPECT_TRUE(w.Up());
    // A press on the close area that ends away from it.
    Vec2 centre, size;
    ASSERT_TRUE(w->GetUi().CanvasRect(*w.Any("TutorCloseArea"), centre, size));
    w.PressAndRelease(w->GetUi().CanvasToScreen(centre), w->GetUi().CanvasToScreen(Vec2(0.0f, -300.0f)));
    EXPECT_TRUE(w.Up());
    EXPECT_FALSE(w.LoggedContaining(LogLevel::Info, "isBtnPressedOff"));
    EXPECT_EQ(w.Stored(), 1) << "stored as due while it shows";

    w.Click("TutorCloseArea");
    EXPECT_FALSE(w.Up());
    EXPECT_FALSE(w.Shown("TutorCloseArea"));
    EXPECT_EQ(w.TimeScale(), 1.0f);
    EXPECT_EQ(w.Stored(), 0);
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Info, "isBtnPressedOff"));
    w.Run(2.0);
    EXPECT_GT(w.GameTime(), shownAt + 1.9);
    EXPECT_LT(w.On<TimeCounter>().timeForShowing, clock) << "the clock runs again";

    // A new game on the same settings shows nothing.
    w->LoadSceneNow("Game");
    w.Run(12.0);
    EXPECT_FALSE(w.Up());
    EXPECT_EQ(w.TimeScale(), 1.0f);
}

TEST(Tutorial, IsDueOnlyWhileTheStoredKeyIsAbsentOrOne) {
    struct {
        const char* name;
        std::optional<int32_t> stored;
        bool shown;
    } cases[] = {{"absent", std::nullopt, true}, {"one", 1, true}, {"zero", 0, false}, {"two", 2, false},
                 {"minusOne", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w("Game", {}, true);
        if (c.stored) w->GetSettings().SetInt(Records::kTutorAvailability, *c.stored);
        w.RunUntil([&] { return w.GameTime() > kRequestAt + 0.5 || w.Shown("TutorPanel"); }, 12.0);
        EXPECT_EQ(w.Shown("TutorPanel"), c.shown);
        EXPECT_EQ(w.TimeScale(), c.shown ? 0.0f : 1.0f);
        EXPECT_EQ(w.On<StartTutor>().isTutorAvailable, c.shown);
    }
}

// The hand shows the flick to make on this screen: its fingertip starts on the waiting ball and ends just
// above the rim, as the game camera shows them, on a phone, a tall phone and a landscape window.
TEST(Tutorial, TheHandsFingertipGoesFromTheBallToJustAboveTheRim) {
    for (const Vec2 screen : {Vec2(540.0f, 960.0f), Vec2(1080.0f, 2400.0f), Vec2(1280.0f, 720.0f)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        TutorWorld w;
        w->SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        w.UntilUp();
        ASSERT_TRUE(w.RunUntil([&] { return w.Hands() > 0; }, 1.0));
        const TweenPosition& path = *w.Any("TutorHand(Clone)")->GetComponent<TweenPosition>();
        // The fingertip sits at (0.42, 0.06) of the 170-unit hand image, from its top left.
        const Vec2 tip = (Vec2(0.42f, 1.0f - 0.06f) - Vec2(0.5f)) * 170.0f;
        const Ui& ui = w->GetUi();
        const Vec2 from = ui.CanvasToScreen(Vec2(path.from) + tip), to = ui.CanvasToScreen(Vec2(path.to) + tip);
        const Camera& camera = *w->MainCamera();
        const Vec3 ball = camera.WorldToScreenPoint(court::kSpawnPoint);
        const Vec3 rim = camera.WorldToScreenPoint(court::kRimCentre);
        const Vec3 rimEdge = camera.WorldToScreenPoint(court::kRimCentre + Vec3(court::kRimRadius, 0.0f, 0.0f));
        const float ballRadius =
            camera.WorldToScreenPoint(court::kSpawnPoint + Vec3(court::kBallRadius, 0.0f, 0.0f)).x - ball.x;
        EXPECT_LT(glm::distance(from, Vec2(ball)), 0.5f * ballRadius) << "the start on the ball";
        EXPECT_LT(std::abs(to.x - rim.x), 0.5f * (rimEdge.x - rim.x)) << "the end over the rim";
        EXPECT_GT(to.y, rim.y) << "the end above the rim";
        EXPECT_LT(to.y - rim.y, 0.06f * screen.y) << "the end just above it";
    }
}

TEST(Tutorial, AHandComesEveryFiveSecondsAndGoesOneAndAHalfSecondsAfterItsPathEnds) {
    TutorWorld w;
    const double shownAt = w.UntilUp();
    const double start = w->GetTime().UnscaledSeconds();
    // Sample hands and arrivals against unscaled time: the game time stands still meanwhile.
    std::vector<double> created, removed;
    int last = w.Hands();
    if (last > 0) created.push_back(0.0);
    while (w->GetTime().UnscaledSeconds() < start + 11.0) {
        w.Frame();
        const int now = w.Hands();
        const double t = w->GetTime().UnscaledSeconds() - start;
        if (now > last) created.push_back(t);
        if (now < last) removed.push_back(t);
        last = now;
    }
    ASSERT_GE(created.size(), 3u);
    EXPECT_NEAR(created[0], 0.0, 0.05) << "the first hand comes as the overlay shows";
    EXPECT_NEAR(created[1] - created[0], 5.0, 0.05);
    EXPECT_NEAR(created[2] - created[1], 5.0, 0.05);
    ASSERT_GE(removed.size(), 2u);
    // 1.2 s along its path, then 1.5 s at its end.
    EXPECT_NEAR(removed[0] - created[0], 2.7, 0.05);
    EXPECT_NEAR(removed[1] - created[1], 2.7, 0.05);
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Info, "DESTROY"));
    EXPECT_EQ(w.GameTime(), shownAt) << "hands never move game time";
}

// The flick watch works on physics steps, so these frames are one step long each.
struct FlickCase {
    const char* name;
    Vec3 release;  // world point under the released finger
    bool completes;
};

void PrintTo(const FlickCase& c, std::ostream* os) { *os << c.name; }

class TutorFlick : public ::testing::TestWithParam<FlickCase> {};

TEST_P(TutorFlick, AFlickFromTheBallReleasedHighEnoughCompletesTheTutorial) {
    const FlickCase& c = GetParam();
    TutorWorld w;
    w.UntilUp();
    GameObject* ball = nullptr;
    for (GameObject* b : w->FindAllWithTag("Ball")) {
        if (b->GetComponent<IsBallInShotTrigger>()->ballInShotZone) ball = b;
    }
    ASSERT_NE(ball, nullptr);
    // With the overlay up and time let run, the watch sees the flick as it happens.
    w->GetTime().SetTimeScale(1.0f);
    Camera& camera = *w->MainCamera();
    const Vec2 down(camera.WorldToScreenPoint(ball->GetTransform().Position()));
    const Vec2 up(camera.WorldToScreenPoint(c.release));
    w->GetInput().PointerDown(down);
    w.Frame(0.02);
    w->GetInput().PointerMove(up);
    w.Frame(0.02);
    w->GetInput().PointerUp(up);
    w.Frame(0.02);
    EXPECT_EQ(w.Shown("TutorPanel"), !c.completes);
    EXPECT_EQ(w.Stored(), c.completes ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Releases, TutorFlick,
                         ::testing::Values(FlickCase{"AtTheRim", {0.0f, 1.0f, 0.6f}, true},
                                           FlickCase{"Low", {0.0f, 0.55f, 0.6f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tutorial, APressAwayFromTheBallDoesNotCountAsAFlick) {
    TutorWorld w;
    w.UntilUp();
    w->GetTime().SetTimeScale(1.0f);
    Camera& camera = *w->MainCamera();
    const Vec2 up(camera.WorldToScreenPoint(Vec3(0.0f, 1.0f, 0.6f)));
    w->GetInput().PointerDown(Vec2(up.x, up.y - 200.0f));
    w.Frame(0.02);
    w->GetInput().PointerMove(up);
    w.Frame(0.02);
    w->GetInput().PointerUp(up);
    w.Frame(0.02);
    EXPECT_TRUE(w.Shown("TutorPanel"));
    EXPECT_EQ(w.Stored(), 1);
}

}  // namespace
}  // namespace dunk::test
