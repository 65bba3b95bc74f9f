/*
 * Destroys at most one ball per call, paced by game time.
 */
#include "shooting/DebugDirtyBalls.h"

#include "platform/Engine.h"

namespace dunk {

void DebugDirtyBalls::CleanBallsBeforLevelStarting() {
    Engine& engine = GetEngine();
    const double now = engine.GetTime().GameSeconds();
    if (!(now > deltaTime)) return;
    if (GameObject* ball = engine.Find("BallPhysical(Clone)")) engine.Destroy(*ball);
    // Moves on even when no ball was found: 5.0 s becomes 5.2 s.
    deltaTime = static_cast<float>(now) + delay;
}

}  // namespace dunk
