#pragma once
// The ball template "BallPhysical": copies are "BallPhysical(Clone)" with the tag "Ball". A copy floats
// where it is made (gravity off) and spins slowly until the flick shot throws it: a sphere collider of
// radius 0.1 m with continuous collision detection, a 0.6 kg body, an idle animation, an audio source, the
// shot-zone flag, the contact sounds and the basket scoring with its clips and the added-seconds label.
// The clips are made once per run and shared by every copy.
#include "platform/core/Template.h"

namespace dunk {

class Engine;

namespace ball {
inline constexpr float kRadius = 0.1f;        // metres
inline constexpr float kMass = 0.6f;          // kg
inline constexpr float kRestitution = 0.8f;   // multiplied by the other body's
inline constexpr float kFriction = 0.6f;
inline constexpr float kMaxSpin = 15.0f;      // rad/s: the throw's backspin, and how fast a ball can roll (1.5 m/s)
inline constexpr float kIdleSpin = 60.0f;     // degrees per second about the vertical while it waits
}  // namespace ball

// The added-seconds label of a basket in a bonus period: an overlay label that rises and removes itself.
// `text`: a string with static lifetime (LanguageTexts::Game).
TemplateRef MakeExtraSecondsLabelTemplate(const char* text);

TemplateRef MakeBallTemplate(Engine& engine);

}  // namespace dunk
