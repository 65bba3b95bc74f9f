/*
 * Blends in a straight line, so a factor outside 0 to 1 overshoots the end points.
 */
#include "platform/ui/TweenPosition.h"

namespace dunk {

void TweenPosition::Apply(float factor) {
    Object().GetTransform().SetLocalPosition(from + (to - from) * factor);
}

}  // namespace dunk
