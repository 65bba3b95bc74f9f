#pragma once
// An animation controller: while enabled, its clip poses the object every frame, given the seconds since
// it was switched on. Switching it on restarts the clip; switching it off leaves the pose where it is.
#include <functional>

#include "platform/core/Component.h"

namespace dunk {

class Animator : public ComponentOf<Animator> {
public:
    using Clip = std::function<void(GameObject& object, float seconds)>;
    Clip clip;
    bool ignoreTimeScale = false;

    float Seconds() const { return seconds_; }
    void OnEnabled() override { seconds_ = 0.0f; }
    void LateUpdate() override;

private:
    float seconds_ = 0.0f;
};

}  // namespace dunk
