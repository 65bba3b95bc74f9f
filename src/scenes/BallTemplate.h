#pragma once
// The ball template "BallPhysical": copies are "BallPhysical(Clone)" with the tag "Ball". For now a
// drawn ball only; the ball supply gives it its collider, body, sounds and scoring.
#include "platform/core/Template.h"

namespace dunk {

TemplateRef MakeBallTemplate();

}  // namespace dunk
