#pragma once
// Makes its overlay object receive pointer events over a rectangle: its own size, or, when that is 0,
// the size of the object's widget.
#include "platform/core/Component.h"

namespace dunk {

class HitArea : public ComponentOf<HitArea> {
public:
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace dunk
