#pragma once
// One hand of the tutorial, on the hand template: once its position tween has brought it to the end of
// its path it is removed 1.5 s later (unscaled seconds, since the tutorial stands the game still).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace dunk {

class TweenPosition;

class HandMoveTutor : public ComponentOf<HandMoveTutor> {
public:
    static constexpr double kRemoveAfter = 1.5;  // seconds after the end of the path

    Vec3 curPos{0.0f};            // local position this frame
    Handle<TweenPosition> tp;     // its own position tween, found at start
    bool startAvailable = true;   // the removal is not yet due
    double destroyAt = -1.0;      // unscaled seconds when the removal is due, once known

    void Start() override;
    void Update() override;
    void DestroyHand();

    static constexpr OperationEntry<HandMoveTutor> kOperations[] = {
        {"DestroyHand", &HandMoveTutor::DestroyHand},
    };
    static void Describe(TypeBuilder<HandMoveTutor>& t) { t.Name("HandMoveTutor"); }
};

}  // namespace dunk
