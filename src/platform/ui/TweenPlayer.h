#pragma once
// Plays the tweens of a target object (its own object when no target is set) forward or backward, and
// runs its onFinished bindings when a tween it played reaches its end.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Binding.h"

namespace dunk {

class TweenPlayer : public ComponentOf<TweenPlayer> {
public:
    Handle<GameObject> tweenTarget;
    bool resetOnPlay = true;  // start from the beginning (forward) or the end (backward)
    std::vector<Binding> onFinished;

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }

    static constexpr OperationEntry<TweenPlayer> kOperations[] = {
        {"PlayForward", &TweenPlayer::PlayForward},
        {"PlayReverse", &TweenPlayer::PlayReverse},
    };
    static void Describe(TypeBuilder<TweenPlayer>& t) { t.Name("TweenPlayer"); }

private:
    friend class Tween;
    void TweenFinished() { RunBindings(onFinished, Host()); }
};

}  // namespace dunk
