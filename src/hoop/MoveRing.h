#pragma once
// Slides the hoop sideways from the second level on, through the position tween and tween player of the
// hoop object `ring`. Move() plays the first leg, rest → right point in duration/2 (3 s); when it ends the
// scene's binding runs SetPositions(), which turns the tween into a ping-pong between the left and right
// points, duration (6 s) per sweep: 1/12 unit per second throughout. Reset() puts the hoop back at rest
// and Stop() switches the tween off. Positions are along x, in the hoop's parent space, which at rest
// coincides with world space (the hoop is a root object at the origin).
#include "match/MovingHoop.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace dunk {

class TweenPlayer;
class TweenPosition;

class MoveRing : public ComponentOf<MoveRing, MovingHoop> {
public:
    Handle<GameObject> ring;  // set in the scene: carries a TweenPosition and a TweenPlayer
    Vec3 startPos{0.0f, 0.0f, 0.0f};
    Vec3 rightPos{0.25f, 0.0f, 0.0f};
    Vec3 leftPos{-0.25f, 0.0f, 0.0f};
    float duration = 6.0f;  // seconds of one sweep between the turning points
    Handle<TweenPosition> tp;  // found at start
    Handle<TweenPlayer> pt;    // found at start

    void Start() override;

    void Move();
    void SetPositions();
    void Reset() override;
    void Stop() override;

    static constexpr OperationEntry<MoveRing> kOperations[] = {
        {"Move", &MoveRing::Move},
        {"SetPositions", &MoveRing::SetPositions},
        {"Reset", &MoveRing::Reset},
        {"Stop", &MoveRing::Stop},
    };
    static void Describe(TypeBuilder<MoveRing>& t) { t.Name("MoveRing"); }

private:
    bool FindTweens();
};

}  // namespace dunk
