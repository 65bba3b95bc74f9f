/*
 * Starts each Tween component of the target and registers this player with it, so that
 * Tween::Finish can call back.
 */
#include "platform/ui/TweenPlayer.h"

#include "platform/ui/Tween.h"

namespace dunk {

void TweenPlayer::Play(bool forward) {
    GameObject* target = tweenTarget.Get();
    if (target == nullptr) target = &Object();
    for (const auto& c : target->Components()) {
        auto* tween = ComponentCast<Tween>(c.get());
        if (tween == nullptr) continue;
        tween->playerHandle_ = Handle<TweenPlayer>(*this);
        // Without the reset, a tween goes on from its current factor.
        if (resetOnPlay) tween->Sample(forward ? 0.0f : 1.0f);
        tween->Play(forward);
    }
}

}  // namespace dunk
