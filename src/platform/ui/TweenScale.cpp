/*
 * Blends each axis on its own, so `from` and `to` may stretch the object unevenly.
 */
#include "platform/ui/TweenScale.h"

namespace dunk {

void TweenScale::Apply(float factor) {
    Object().GetTransform().SetLocalScale(from + (to - from) * factor);
}

}  // namespace dunk
