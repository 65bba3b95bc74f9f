#pragma once
// The level clock: seconds left in the level, counted in physics time so that a pause (time scale 0) uses
// up none. It runs while `startLvlTimeCount` is true; the first tick of a level takes the start time and
// shows 40, each later tick shows 40 + bonus seconds − whole seconds since the first tick. The tick never
// stops itself: the judgement clears `startLvlTimeCount` once the clock shows 0, so it stays at 0.
// Written into the 3D text of the object named "Time3Dtext" (found at start).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class NextLvl;
class Text3D;

class TimeCounter : public ComponentOf<TimeCounter> {
public:
    static constexpr int32_t totalLvlTime = 40;  // length of a level, seconds

    bool startLvlTimeCount = false;
    Handle<GameObject> time3Dtext;   // found at start: "Time3Dtext"
    Handle<Text3D> timeTextMesh;     // found at start: its 3D text
    double startTime = 0.0;          // physics seconds at the first tick of the current level
    int32_t timeForShowing = 0;      // seconds left, as shown; the scene may give a starting value
    int32_t extraTime = 0;           // bonus seconds of the current level
    Handle<NextLvl> nextLvl;         // found at start; looked up only
    bool extraTimePeriod = false;    // a bonus period is open
    bool startGetStTime = true;      // true until the first tick of a level's clock

    void Start() override;
    void FixedUpdate() override { CountTime(); }

    static void Describe(TypeBuilder<TimeCounter>& t) { t.Name("TimeCounter"); }

private:
    void CountTime();
    void GetStartTime();
};

}  // namespace dunk
