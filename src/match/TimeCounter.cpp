#include "match/TimeCounter.h"

#include <algorithm>
#include <cmath>

#include "match/DecimalText.h"
#include "match/NextLvl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/Text3D.h"

namespace dunk {

void TimeCounter::Start() {
    time3Dtext = GetEngine().Find("Time3Dtext");
    timeTextMesh = time3Dtext ? time3Dtext->GetComponent<Text3D>() : nullptr;
    if (!timeTextMesh) GetEngine().GetLog().Error("TimeCounter: no 3D text named \"Time3Dtext\"; the clock is not shown");
    nextLvl = GetComponent<NextLvl>();
}

void TimeCounter::GetStartTime() {
    if (!startGetStTime) return;
    startTime = GetEngine().GetTime().PhysicsSeconds();
    startGetStTime = false;
    extraTime = 0;
}

void TimeCounter::CountTime() {
    if (!startLvlTimeCount) return;
    const bool firstTick = startGetStTime;
    GetStartTime();
    const int32_t base = firstTick ? totalLvlTime : totalLvlTime + extraTime;
    // Whole seconds since the first tick, counted on the exact microsecond clock: a float or double
    // difference of two times can land a hair below a whole second and show one second too many.
    const int64_t startUs = std::llround(startTime * 1e6);
    const int64_t elapsedUs = std::max<int64_t>(0, GetEngine().GetTime().PhysicsMicros() - startUs);
    timeForShowing = base - static_cast<int32_t>(elapsedUs / 1000000);
    if (Text3D* text = timeTextMesh.Get()) WriteDecimal(text->text, timeForShowing);
}

}  // namespace dunk
