/*
 * Adds the frame's time to seconds_, clip or no clip, then poses.
 */
#include "platform/scene/Animator.h"


namespace dunk {

void Animator::LateUpdate() {
    const Time& time = Host().GetTime();
    seconds_ += ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
    if (clip) clip(Object(), seconds_);
}

}  // namespace dunk
