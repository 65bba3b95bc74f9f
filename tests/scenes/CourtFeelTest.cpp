// The feel of the court on Bullet: throws released at the sweet spot and around it score, far-off ones
// miss, every thrown ball is counted at the multiplier trigger after the hoop and is gone within seconds,
// and the window follows the hoop when it stands at its turning points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "scenes/CourtWorld.h"

namespace dunk::test {
namespace {

// Screen offsets from the sweet spot's pixel, in pixels (x right, y up). On Bullet the throws that drop in
// fill a window from about 8 px left of the sweet spot to 24 px right of it, and from its height to 36 px
// above it (higher releases bank in off the board); these points sit well inside it.
const std::vector<Vec2> kInsideWindow = {{0, 0}, {8, 0}, {16, 0}, {0, 8}, {8, 8}, {16, 8}, {0, 16}, {8, 16}, {16, 16}};
const std::vector<Vec2> kFarOff = {{-60, 0}, {60, 0}, {0, -50}, {0, 100}, {60, 60}, {-60, -60}, {-150, 200}, {150, -200}};

constexpr double kGoneWithin = 6.0;  // seconds from the release

std::string Describe(float hoopX, Vec2 offset) {
    return "hoop at x=" + std::to_string(hoopX) + ", release offset (" + std::to_string(offset.x) + ", " +
           std::to_string(offset.y) + ") px";
}

void ExpectSpent(const CourtWorld::Outcome& o, const std::string& what) {
    EXPECT_TRUE(o.reachedMultiplier) << what << ": never reached the multiplier trigger";
    EXPECT_TRUE(o.gone) << what << ": still on the court at " << o.lastPosition.x << ", " << o.lastPosition.y << ", "
                        << o.lastPosition.z;
    EXPECT_LT(o.goneAfter, kGoneWithin) << what;
}

class CourtFeel : public ::testing::TestWithParam<float> {};

TEST_P(CourtFeel, ReleasesAroundTheSweetSpotScoreAndFarOffOnesMiss) {
    const float hoopX = GetParam();
    CourtWorld w;
    w.court.hoop->GetTransform().SetLocalPosition(Vec3(hoopX, 0.0f, 0.0f));
    const Vec2 sweet = w.ScreenOf(kSweetSpot + Vec3(hoopX, 0.0f, 0.0f));

    for (const Vec2& offset : kInsideWindow) {
        const CourtWorld::Outcome o = w.Throw(sweet + offset);
        EXPECT_TRUE(o.scored) << Describe(hoopX, offset) << " should score";
        ExpectSpent(o, Describe(hoopX, offset));
    }
    for (const Vec2& offset : kFarOff) {
        const CourtWorld::Outcome o = w.Throw(sweet + offset);
        EXPECT_FALSE(o.scored) << Describe(hoopX, offset) << " should miss";
        ExpectSpent(o, Describe(hoopX, offset));
    }
    // Standard mode with more than 10 s on the clock: 2 points a basket; every throw one shot.
    const auto inside = static_cast<int32_t>(kInsideWindow.size());
    EXPECT_EQ(w.On<Statistic>().successShootsInCurGame, inside);
    EXPECT_EQ(w.On<Statistic>().totalShootsInCurGame, inside + static_cast<int32_t>(kFarOff.size()));
}

INSTANTIATE_TEST_SUITE_P(HoopAtRestAndTurningPoints, CourtFeel, ::testing::Values(0.0f, 0.25f, -0.25f));

TEST(CourtPlay, TheWindowMovesWithTheHoop) {
    CourtWorld w;
    const Vec2 restSweet = w.ScreenOf(kSweetSpot);
    for (float hoopX : {0.25f, -0.25f}) {
        w.court.hoop->GetTransform().SetLocalPosition(Vec3(hoopX, 0.0f, 0.0f));
        const CourtWorld::Outcome o = w.Throw(restSweet);
        EXPECT_FALSE(o.scored) << "the rest position's sweet spot with the hoop at x=" << hoopX;
        ExpectSpent(o, "hoop moved");
    }
}

TEST(CourtPlay, ABasketPassesTopThenBottomThenTheMultiplierInALaterFrame) {
    CourtWorld w;
    GameObject* waiting = w.AwaitBall();
    ASSERT_NE(waiting, nullptr);
    Handle<GameObject> ball(waiting);
    w->GetAudio().ClearPlays();
    w.Flick(*waiting, w.ScreenOf(kSweetSpot));

    long frame = 0, topFrame = -1, bottomFrame = -1, multiplierFrame = -1, scoredFrame = -1;
    for (; frame < 600 && ball; ++frame) {
        const ScoreCount& s = *ball->GetComponent<ScoreCount>();
        if (topFrame < 0 && s.getTopMarker) topFrame = frame;
        if (bottomFrame < 0 && s.isThisGoalBall) bottomFrame = frame;
        if (multiplierFrame < 0 && !s.writeShootChoise) multiplierFrame = frame;
        if (scoredFrame < 0 && w.On<ScoreSistem>().curScore > 0) scoredFrame = frame;
        w.Frame();
    }
    ASSERT_GE(topFrame, 0);
    EXPECT_GT(bottomFrame, topFrame);
    EXPECT_EQ(scoredFrame, bottomFrame) << "the award comes in the frame step after the bottom marker's physics step";
    EXPECT_GT(multiplierFrame, bottomFrame);
    EXPECT_EQ(w.On<ScoreSistem>().curScore, 2);
    EXPECT_EQ(w.On<ScoreSistem>().multipl, 1);
    EXPECT_FALSE(ball) << "the ball is gone";

    std::vector<std::string> clips;
    for (const PlayRecord& p : w->GetAudio().Plays()) {
        if (p.object == "BallPhysical(Clone)" && (p.clip == "net" || p.clip == "score")) clips.push_back(p.clip);
    }
    ASSERT_GE(clips.size(), 2u);
    EXPECT_EQ(clips[0], "net") << "the net swish on the bottom marker";
    EXPECT_EQ(clips[1], "score");
}

}  // namespace
}  // namespace dunk::test
