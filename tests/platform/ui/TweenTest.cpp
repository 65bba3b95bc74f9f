/*
 * Plays position tweens and clicks overlay buttons in a test world, then checks where the object
 * stands and how often a bound operation ran. An EndCounter is the listener for both: a tween
 * player's onFinished list and a button's onClick list name its LegDone operation as text, so its
 * count shows that the event got all the way to the call. Tween tests build a rig, call Play and
 * let time run; button tests lay out a widget, feed pointer events to the input and run frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"

namespace dunk::test {
namespace {

class EndCounter : public ComponentOf<EndCounter> {
public:
    int ends = 0;
    bool turnIntoPingPong = false;
    // Runs as the tween's end binding, so with turnIntoPingPong set it rewrites the tween that is
    // just ending. The to point stays at x = 1 and from becomes -1, so the object already stands
    // at one end of the new sweep and goes on without a jump.
    void LegDone() {
        ++ends;
        if (turnIntoPingPong) {
            auto* tween = GetComponent<TweenPosition>();
            tween->style = TweenStyle::PingPong;
            tween->from = Vec3(-1.0f, 0.0f, 0.0f);
            tween->duration = 2.0f;
        }
    }
    // Bindings find the method by this text, so renaming an entry still compiles but no longer
    // matches the "LegDone" strings used in the tests.
    static constexpr OperationEntry<EndCounter> kOperations[] = {
        {"LegDone", &EndCounter::LegDone},
    };
};

struct Rig {
    GameObject* object;
    TweenPosition* tween;
    TweenPlayer* player;
    EndCounter* counter;
};

Rig MakeRig(Engine& e) {
    GameObject& o = e.CreateObject("Hoop");
    auto& tween = o.AddComponent<TweenPosition>();
    // Off until Play switches it on, so no frame moves the object before a test asks for it.
    tween.SetEnabled(false);
    tween.from = Vec3(0.0f);
    tween.to = Vec3(1.0f, 0.0f, 0.0f);
    tween.duration = 1.0f;
    auto& player = o.AddComponent<TweenPlayer>();
    auto& counter = o.AddComponent<EndCounter>();
    player.onFinished.push_back({Handle<GameObject>(o), "LegDone"});
    return {&o, &tween, &player, &counter};
}

float X(const Rig& r) { return r.object->GetTransform().LocalPosition().x; }

TEST(Tween, OnceStopsAtTheEndAndRunsTheEndBindingOnce) {
    TestWorld w;
    Rig r = MakeRig(*w);
    r.player->Play(true);
    w.Run(0.5);
    EXPECT_NEAR(X(r), 0.5f, 0.02f);
    w.Run(1.0);
    EXPECT_FLOAT_EQ(X(r), 1.0f);
    EXPECT_FALSE(r.tween->Enabled());
    EXPECT_EQ(r.counter->ends, 1);
}

TEST(Tween, AFirstLegTurnedIntoPingPongPlaysOnFromItsEnd) {
    TestWorld w;
    Rig r = MakeRig(*w);
    r.counter->turnIntoPingPong = true;
    r.player->Play(true);
    // The leg lasts 1 s; the extra frame carries the run past its end, so LegDone has already
    // changed the tween when it is checked.
    w.Run(1.0 + TestWorld::kFrame);
    EXPECT_TRUE(r.tween->Enabled());
    EXPECT_NEAR(X(r), 1.0f, 0.03f);
    w.Run(1.0);  // half a sweep of 2 s from +1 towards -1
    EXPECT_NEAR(X(r), 0.0f, 0.03f);
    w.Run(1.0);
    EXPECT_NEAR(X(r), -1.0f, 0.03f);
    // One sweep takes 2 s: the object reaches -1 two seconds after the turn and is back at +1
    // after two more.
    w.Run(2.0);
    EXPECT_NEAR(X(r), 1.0f, 0.03f);
    EXPECT_EQ(r.counter->ends, 1) << "a ping-pong never ends";
}

TEST(Tween, PlayingBackwardEndsExactlyAtTheStartPoint) {
    TestWorld w;
    Rig r = MakeRig(*w);
    r.tween->from = Vec3(0.0f, 5.0f, 0.0f);
    r.player->Play(false);
    // Playing backward heads for from, here y = 5. Running 1.5 s for a 1 s leg would also show an
    // overshoot.
    w.Run(1.5);
    EXPECT_TRUE(NearlyEqual(r.object->GetTransform().LocalPosition(), Vec3(0.0f, 5.0f, 0.0f)));
    EXPECT_EQ(r.counter->ends, 1);
}

TEST(Tween, ScaledTweensWaitWhileTheTimeScaleIsZeroUnlessTheyIgnoreIt) {
    TestWorld w;
    Rig r = MakeRig(*w);
    r.player->Play(true);
    w->GetTime().SetTimeScale(0.0f);
    w.Run(0.5);
    EXPECT_FLOAT_EQ(X(r), 0.0f);
    r.tween->ignoreTimeScale = true;
    // The half second spent at scale zero is not made up: these 0.5 s alone bring x to 0.5.
    w.Run(0.5);
    EXPECT_NEAR(X(r), 0.5f, 0.02f);
}

TEST(Overlay, ButtonsRunTheirBindingsOnPressAndReleaseOverThem) {
    TestWorld w;
    GameObject& target = w->CreateObject("Target");
    auto& counter = target.AddComponent<EndCounter>();
    GameObject& button = w->CreateObject("PauseBtn");
    button.GetTransform().SetLocalPosition(Vec3(200.0f, 500.0f, 0.0f));
    auto& widget = button.AddComponent<Widget>();
    widget.width = 100.0f;
    widget.height = 80.0f;
    button.AddComponent<HitArea>();
    button.AddComponent<Button>().onClick.push_back({Handle<GameObject>(target), "LegDone"});
    w.Frame();

    const Vec2 centre = w->GetUi().CanvasToScreen(Vec2(200.0f, 500.0f));
    EXPECT_EQ(w->GetUi().HitTest(centre), &button);
    w->GetInput().PointerDown(centre);
    w.Frame();
    w->GetInput().PointerUp(centre);
    w.Frame();
    EXPECT_EQ(counter.ends, 1);

    // Released off the button: no click. Hidden: not hit.
    w->GetInput().PointerDown(centre);
    w.Frame();
    w->GetInput().PointerUp(centre + Vec2(300.0f, 0.0f));
    w.Frame();
    EXPECT_EQ(counter.ends, 1);
    w->GetUi().Hide(&button);
    EXPECT_EQ(w->GetUi().HitTest(centre), nullptr);
}

// Several pointer events can arrive between two frames. A click needs the press to start on the button and
// the release to end on it, whatever the pointer did in between or after.
TEST(Overlay, AClickStartsAndEndsOnTheButtonWithinOneFrame) {
    enum class Ev { Down, Move, Up };
    struct Step {
        Ev ev;
        bool onButton;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    } cases[] = {
        {"pressed off, slid on, released on", {{Ev::Down, false}, {Ev::Move, true}, {Ev::Up, true}}, 0},
        {"pressed and released on", {{Ev::Down, true}, {Ev::Up, true}}, 1},
        {"pressed on, slid off, released off", {{Ev::Down, true}, {Ev::Move, false}, {Ev::Up, false}}, 0},
        {"pressed on, off and back on", {{Ev::Down, true}, {Ev::Move, false}, {Ev::Move, true}, {Ev::Up, true}}, 1},
        {"released on, then moved off", {{Ev::Down, true}, {Ev::Up, true}, {Ev::Move, false}}, 1},
        {"pressed off, released on (no move)", {{Ev::Down, false}, {Ev::Up, true}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case starts the counter at 0 and leaves no press over from the case
        // before.
        TestWorld w;
        GameObject& target = w->CreateObject("Target");
        auto& counter = target.AddComponent<EndCounter>();
        GameObject& button = w->CreateObject("MainMenuBtn");
        auto& widget = button.AddComponent<Widget>();
        widget.width = 100.0f;
        widget.height = 80.0f;
        button.AddComponent<HitArea>();
        button.AddComponent<Button>().onClick.push_back({Handle<GameObject>(target), "LegDone"});
        w.Frame();
        const Vec2 on = w->GetUi().CanvasToScreen(Vec2(0.0f));
        // The button is centred on the canvas origin and reaches 40 units down, so 400 units below
        // is clear of it.
        const Vec2 off = w->GetUi().CanvasToScreen(Vec2(0.0f, -400.0f));
        ASSERT_EQ(w->GetUi().HitTest(off), nullptr);
        for (const Step& step : c.steps) {
            const Vec2 at = step.onButton ? on : off;
            if (step.ev == Ev::Down) w->GetInput().PointerDown(at);
            if (step.ev == Ev::Move) w->GetInput().PointerMove(at);
            if (step.ev == Ev::Up) w->GetInput().PointerUp(at);
        }
        w.Frame();
        w.Frame();
        EXPECT_EQ(counter.ends, c.clicks);
    }
}

TEST(Overlay, BindingToAMissingOperationIsLogged) {
    TestWorld w;
    GameObject& target = w->CreateObject("Target");
    // The target exists and only the operation name is unknown, so the error must come from the
    // name lookup.
    RunBindings({{Handle<GameObject>(target), "NoSuchThing"}}, *w);
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Error, "NoSuchThing"));
}

}  // namespace
}  // namespace dunk::test
