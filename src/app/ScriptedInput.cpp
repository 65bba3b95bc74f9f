/*
 * Replays timed script events into the engine's input. The constructor separates frame lengths
 * from input events, Feed walks the events with a cursor that only moves forward, and Apply turns
 * them into pointer, key or touch calls. Events have to be in time order, since Feed stops at the
 * first one not yet due.
 */
#include "app/ScriptedInput.h"

#include "app/ScreenTargets.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace dunk {

ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events, std::string sourceName)
    : sourceName_(std::move(sourceName)) {
    for (ScriptedEvent& e : events) {
        (e.kind == ScriptedEvent::Kind::Frame ? frames_ : events_).push_back(std::move(e));
    }
}

void ScriptedInput::Feed(Engine& engine, int64_t frameEndUs) {
    // The release goes to the spot pressed last frame, even if the button has moved since, and
    // comes before any new event so that the next press starts with the pointer up.
    if (releasePending_) {
        engine.GetInput().PointerUp(releaseAt_);
        releasePending_ = false;
    }
    // A click ends the loop, so later events wait a frame even when due: with a click at 100 and a
    // move at 101, a frame ending at 116 feeds only the click.
    while (next_ < events_.size() && events_[next_].timeUs <= frameEndUs && !releasePending_) {
        Apply(engine, events_[next_]);
        ++next_;
    }
}

void ScriptedInput::Skip(Engine& engine, const ScriptedEvent& event, const char* why) {
    engine.GetLog().Error(sourceName_ + ":" + std::to_string(event.line) + ": " + why + "; event skipped");
}

void ScriptedInput::Apply(Engine& engine, const ScriptedEvent& event) {
    Input& input = engine.GetInput();
    using Kind = ScriptedEvent::Kind;
    if (event.kind == Kind::Back) {
        input.BackKey();
        return;
    }
    if (event.kind == Kind::Click) {
        GameObject* button = engine.Find(event.object);
        if (button == nullptr) return Skip(engine, event, ("no active object named " + InputScript::Echo(event.object)).c_str());
        Vec2 centre;
        if (!ScreenTargets::OverlayCentre(engine, *button, centre)) {
            return Skip(engine, event, (InputScript::Echo(event.object) + " is not an overlay button").c_str());
        }
        input.PointerDown(centre);
        releasePending_ = true;
        releaseAt_ = centre;
        return;
    }
    Vec2 at = event.screen;
    if (event.where == ScriptedEvent::Where::Ball) {
        GameObject* ball = ScreenTargets::WaitingBall(engine);
        if (ball == nullptr) return Skip(engine, event, "no ball waits in the shot zone");
        if (!ScreenTargets::WorldToScreen(engine, ball->GetTransform().Position(), at)) {
            return Skip(engine, event, "the main camera does not see the ball");
        }
    } else if (event.where == ScriptedEvent::Where::World) {
        if (!ScreenTargets::WorldToScreen(engine, event.world, at)) {
            return Skip(engine, event, "the main camera does not see that point");
        }
    }
    if (event.kind == Kind::PointerDown) input.PointerDown(at);
    if (event.kind == Kind::PointerMove) input.PointerMove(at);
    if (event.kind == Kind::PointerUp) input.PointerUp(at);
    // Raised before use, so the first extra finger gets id 1.
    if (event.kind == Kind::OtherDown) input.AddOtherPress(TouchPress{TouchId{++otherFingers_}, at});
}

}  // namespace dunk
