/*
 * Drives the hoop by rewriting the settings of the one position tween it already carries. Move
 * comes first and SetPositions follows when that leg has ended, while Reset and Stop both leave
 * the tween switched off. Without the tween these calls do nothing.
 */
#include "hoop/MoveRing.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/TweenPosition.h"

namespace dunk {

void MoveRing::Start() {
    if (!FindTweens()) GetEngine().GetLog().Error("MoveRing: the hoop object has no position tween and tween player");
}

bool MoveRing::FindTweens() {
    if (GameObject* hoop = ring.Get()) {
        tp = hoop->GetComponent<TweenPosition>();
        pt = hoop->GetComponent<TweenPlayer>();
    }
    return tp && pt;
}

void MoveRing::Move() {
    TweenPosition* tween = tp.Get();
    TweenPlayer* player = pt.Get();
    if (tween == nullptr || player == nullptr) return;
    tween->SetEnabled(true);
    tween->from = startPos;
    tween->to = rightPos;
    // Half the time for half the way keeps the speed even: 0.25 units in 3 s here, 0.5 units in 6
    // s per sweep later.
    tween->duration = duration * 0.5f;
    tween->style = TweenStyle::Once;
    player->Play(true);
}

void MoveRing::SetPositions() {
    TweenPosition* tween = tp.Get();
    if (tween == nullptr) return;
    // Only the left end is new: `to` is still the right point set by Move, where the hoop now
    // stands, so the sweep begins without a jump.
    tween->from = leftPos;
    tween->duration = duration;
    tween->style = TweenStyle::PingPong;
}

void MoveRing::Reset() {
    TweenPosition* tween = tp.Get();
    if (tween == nullptr) return;
    tween->SetEnabled(true);
    tween->from = startPos;
    tween->to = rightPos;
    // Places the hoop directly; with the tween switched off next, it stays there until Move
    // enables the tween again.
    if (GameObject* hoop = ring.Get()) hoop->GetTransform().SetPosition(startPos);
    tween->SetEnabled(false);
}

void MoveRing::Stop() {
    if (TweenPosition* tween = tp.Get()) tween->SetEnabled(false);
}

}  // namespace dunk
