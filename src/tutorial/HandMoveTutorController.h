#pragma once
// Brings a new hand of the tutorial every `delay` seconds: a copy of `handPrefab` under `handPanel`, set at
// the start of its own path and turned 13.49° about z. The tutorial stands the game still, so the hands
// keep unscaled time (seconds since the application started): the first comes as soon as the overlay
// shows once 5 s have passed since start, then one every `delay`.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace dunk {

class HandMoveTutorController : public ComponentOf<HandMoveTutorController> {
public:
    static constexpr float kHandTurnDegrees = 13.49f;

    TemplateRef handPrefab;         // scene: carries a position tween and HandMoveTutor
    Handle<GameObject> handPanel;   // scene: the overlay object the hands go under
    float delay = 5.0f;             // seconds between hands
    float nextIterationTime = 5.0f; // unscaled seconds when the next hand is due

    void Update() override;

    static void Describe(TypeBuilder<HandMoveTutorController>& t) { t.Name("HandMoveTutorController"); }
};

}  // namespace dunk
