/*
 * Advances a clamped factor each frame and hands it to Apply. Play sets the direction and enables
 * the component; LateUpdate steps it, and a Once tween ends through Finish.
 */
#include "platform/ui/Tween.h"

#include <algorithm>

#include "platform/ui/TweenPlayer.h"

namespace dunk {

void Tween::Sample(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    Apply(factor_);
}

void Tween::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    SetEnabled(true);
}

void Tween::LateUpdate() {
    const Time& time = Host().GetTime();
    const float dt = ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
    if (dt <= 0.0f) return;
    // A duration of 0 or less crosses the whole range in one step.
    float f = factor_ + (duration > 0.0f ? dt / duration : 1.0f) * static_cast<float>(direction_);
    switch (style) {
        case TweenStyle::Once:
            if (f >= 1.0f || f <= 0.0f) {
                Sample(f);
                Finish();
                return;
            }
            break;
        case TweenStyle::Loop:
            while (f > 1.0f) f -= 1.0f;
            while (f < 0.0f) f += 1.0f;
            break;
        case TweenStyle::PingPong:
            if (f > 1.0f) {
                // The overshoot is reflected: 1.1 becomes 0.9, heading back.
                f = 2.0f - f;
                direction_ = -1;
            } else if (f < 0.0f) {
                f = -f;
                direction_ = 1;
            }
            break;
    }
    Sample(f);
}

void Tween::Finish() {
    RunBindings(onFinished, Host());
    if (TweenPlayer* player = playerHandle_.Get()) player->TweenFinished();
    // Read after the handlers have run, so a style they set decides whether the tween stays on.
    if (style == TweenStyle::Once) SetEnabled(false);
}

}  // namespace dunk
