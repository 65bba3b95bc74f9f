#pragma once
// Scales its object's local scale from `from` to `to`.
#include "platform/core/Math.h"
#include "platform/ui/Tween.h"

namespace dunk {

class TweenScale : public ComponentOf<TweenScale, Tween> {
public:
    Vec3 from{1.0f};
    Vec3 to{1.0f};

protected:
    void Apply(float factor) override;
};

}  // namespace dunk
