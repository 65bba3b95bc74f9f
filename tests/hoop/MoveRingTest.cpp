#include <gtest/gtest.h>

#include "hoop/MoveRing.h"
#include "platform/ui/TweenPosition.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

// The hoop of the real court, moved by the controller's MoveRing through the scene's tween and binding.
struct Hoop {
    GameWorld w{"Game"};
    MoveRing* ring = nullptr;
    TweenPosition* slide = nullptr;

    Hoop() {
        w.Frame();
        ring = &w.On<MoveRing>();
        slide = &w.On<TweenPosition>("Hoop");
    }
    float X() const { return w.Any("Hoop")->GetTransform().Position().x; }
    void RunGame(double seconds) { w.RunUntilGameTime(w.GameTime() + seconds); }
};

constexpr float kSpeed = 1.0f / 12.0f;  // units per second, first leg and sweeps alike
constexpr float kTolerance = 0.01f;

TEST(MoveRing, StandsStillInLevel1) {
    Hoop h;
    h.RunGame(20.0);
    EXPECT_EQ(h.X(), 0.0f);
    EXPECT_FALSE(h.slide->Enabled());
}

TEST(MoveRing, FirstLegThenPingPongAtOneSpeed) {
    Hoop h;
    h.ring->Move();
    h.RunGame(1.5);
    EXPECT_NEAR(h.X(), 1.5f * kSpeed, kTolerance);
    h.RunGame(1.6);  // the first leg ends at 3 s, at the right point
    EXPECT_EQ(h.slide->style, TweenStyle::PingPong);
    EXPECT_TRUE(NearlyEqual(h.slide->from, Vec3(-0.25f, 0.0f, 0.0f)));
    EXPECT_TRUE(NearlyEqual(h.slide->to, Vec3(0.25f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(h.slide->duration, 6.0f);
    EXPECT_TRUE(h.slide->Enabled());

    // From the right point it sweeps left at the same speed, turns at −0.25 and comes back.
    struct Mark {
        double secondsAfterMove;
        float x;
    };
    for (const Mark m : {Mark{6.0, 0.0f}, Mark{9.0, -0.25f}, Mark{12.0, 0.0f}, Mark{15.0, 0.25f}, Mark{18.0, 0.0f}}) {
        h.w.RunUntilGameTime(m.secondsAfterMove + 1.0 / 60.0);  // the scene started at 0 and Move ran at 1/60
        EXPECT_NEAR(h.X(), m.x, kTolerance) << m.secondsAfterMove;
    }
    EXPECT_EQ(h.w->Find("Hoop")->GetTransform().Position().y, 0.0f) << "along x only";
}

TEST(MoveRing, StopLeavesTheHoopWhereItStandsAndResetBringsItBack) {
    Hoop h;
    h.ring->Move();
    h.RunGame(2.0);
    const float there = h.X();
    ASSERT_GT(there, 0.1f);
    h.ring->Stop();
    h.RunGame(2.0);
    EXPECT_EQ(h.X(), there);
    EXPECT_FALSE(h.slide->Enabled());

    h.ring->Move();
    h.RunGame(4.0);  // into the sweeps
    h.ring->Reset();
    EXPECT_EQ(h.X(), 0.0f);
    EXPECT_FALSE(h.slide->Enabled());
    EXPECT_TRUE(NearlyEqual(h.slide->from, Vec3(0.0f)));
    EXPECT_TRUE(NearlyEqual(h.slide->to, Vec3(0.25f, 0.0f, 0.0f)));
    h.ring->Stop();
    h.RunGame(2.0);
    EXPECT_EQ(h.X(), 0.0f);

    // A new Move after Reset starts from rest and reaches the right point after 3 s.
    h.ring->Move();
    h.w.Frame();
    EXPECT_NEAR(h.X(), kSpeed / 60.0f, 0.002f);
    h.RunGame(3.05);
    EXPECT_NEAR(h.X(), 0.25f, kTolerance);
}

}  // namespace
}  // namespace dunk::test
