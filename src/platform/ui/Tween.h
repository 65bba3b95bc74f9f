#pragma once
// Base of the tweens: drives a factor from 0 to 1 over `duration` seconds (scaled game time unless
// ignoreTimeScale) and poses the object from it. Styles: Once stops at the end, Loop starts over, PingPong
// turns back at each end. When a Once tween reaches its end it runs its onFinished bindings and tells the
// player that started it; it then switches itself off, unless those handlers changed its style (a first
// leg that turns into a ping-pong plays on from where it ended).
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Binding.h"

namespace dunk {

class TweenPlayer;

enum class TweenStyle { Once, Loop, PingPong };

class Tween : public ComponentOf<Tween> {
public:
    float duration = 1.0f;
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = false;
    std::vector<Binding> onFinished;

    float Factor() const { return factor_; }
    int Direction() const { return direction_; }
    // Sets the factor and poses the object at once.
    void Sample(float factor);
    // Plays towards 1 (forward) or towards 0, from the current factor, and switches the tween on.
    void Play(bool forward);

    void LateUpdate() override;

protected:
    virtual void Apply(float factor) = 0;

private:
    friend class TweenPlayer;
    void Finish();

    float factor_ = 0.0f;
    int direction_ = 1;
    Handle<TweenPlayer> playerHandle_;
};

}  // namespace dunk
