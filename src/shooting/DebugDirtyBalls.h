#pragma once
// A sweeper for balls left over: while its object is active it destroys one ball copy
// ("BallPhysical(Clone)", the oldest found) every `delay` seconds of game time. The scene decides when it is
// active; no code switches it.
#include "platform/core/Component.h"

namespace dunk {

class DebugDirtyBalls : public ComponentOf<DebugDirtyBalls> {
public:
    float deltaTime = 0.0f;  // game seconds: earliest time of the next removal
    float delay = 0.2f;      // seconds between removals

    void Update() override { CleanBallsBeforLevelStarting(); }
    void CleanBallsBeforLevelStarting();

    static constexpr OperationEntry<DebugDirtyBalls> kOperations[] = {
        {"CleanBallsBeforLevelStarting", &DebugDirtyBalls::CleanBallsBeforLevelStarting},
    };
    static void Describe(TypeBuilder<DebugDirtyBalls>& t) { t.Name("DebugDirtyBalls"); }
};

}  // namespace dunk
