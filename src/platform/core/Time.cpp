/*
 * Turns a frame's real length into unscaled and game time and works out the physics steps now due.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace dunk {

int Time::BeginFrame(double realSeconds) {
    int64_t realUs = std::llround(std::max(0.0, realSeconds) * 1e6);
    unscaledDeltaUs_ = realUs;
    unscaledUs_ += realUs;
    realUs = std::min(realUs, kMaxFrameUs);
    deltaUs_ = std::llround(static_cast<double>(realUs) * static_cast<double>(held_ ? 0.0f : timeScale_));
    gameUs_ += deltaUs_;
    ++frames_;

    // Division leaves any part step for later frames: 250000 us due gives 12 steps and carries
    // 10000 over.
    int64_t steps = (gameUs_ - physicsUs_) / kPhysicsStepUs;
    if (steps > kMaxStepsPerFrame) {
        // Drop the backlog rather than letting physics fall ever further behind.
        physicsUs_ = gameUs_ - kMaxStepsPerFrame * kPhysicsStepUs;
        steps = kMaxStepsPerFrame;
    }
    return static_cast<int>(std::max<int64_t>(0, steps));
}

}  // namespace dunk
