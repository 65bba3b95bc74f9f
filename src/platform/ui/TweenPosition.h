#pragma once
// Moves its object's local position from `from` to `to`.
#include "platform/core/Math.h"
#include "platform/ui/Tween.h"

namespace dunk {

class TweenPosition : public ComponentOf<TweenPosition, Tween> {
public:
    Vec3 from{0.0f};
    Vec3 to{0.0f};

protected:
    void Apply(float factor) override;
};

}  // namespace dunk
