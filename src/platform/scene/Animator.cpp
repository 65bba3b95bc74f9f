#include "platform/scene/Animator.h"

#include "platform/Engine.h"

namespace dunk {

void Animator::LateUpdate() {
    const Time& time = GetEngine().GetTime();
    seconds_ += ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
    if (clip) clip(Object(), seconds_);
}

}  // namespace dunk
