/*
 * Runs an advert card from frame to frame: Update adds up unscaled time and, through the
 * presenter's EndCard, ends a video card at its full length or a card of either kind on the back
 * key. Skip, Close and Open can also be reached by their names in kOperations. A banner passes
 * over all of Update and is only repositioned in LateUpdate.
 */
#include "ads/AdCard.h"

#include <cmath>

#include "ads/AdPresenter.h"
#include "platform/Engine.h"
#include "platform/Os.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"

namespace dunk {

void AdCard::Update() {
    if (kind == Kind::Banner || presenter == nullptr) return;
    Engine& engine = GetEngine();
    shownSeconds += engine.GetTime().UnscaledDeltaTime();
    if (kind == Kind::Video) {
        const bool skippable = shownSeconds >= AdPresenter::kSkippableAfter;
        if (GameObject* skip = skipButton.Get(); skip != nullptr && skippable && !skip->ActiveSelf()) engine.GetUi().Show(skip);
        // Rounded up, so with 3.6 seconds left it shows 4; the text is rewritten only when the
        // whole number changes.
        const int left = static_cast<int>(std::ceil(AdPresenter::kVideoSeconds - shownSeconds));
        if (Label* label = countdown.Get(); label != nullptr && left != shownCountdown_ && left >= 0) {
            shownCountdown_ = left;
            label->text = std::to_string(left);
        }
        if (shownSeconds >= AdPresenter::kVideoSeconds) {
            presenter->EndCard(AdPresenter::CardEnd::Finished);
            // The card is already ended, so a back press in the same frame must not reach it.
            return;
        }
    }
    if (engine.HeldBackPressed()) {
        if (kind == Kind::Display) Close();
        if (kind == Kind::Video) Skip();
    }
}

void AdCard::LateUpdate() {
    if (kind != Kind::Banner) return;
    // The canvas is letterboxed: the screen's bottom edge can lie below the canvas's.
    Engine& engine = GetEngine();
    const Vec2 bottom = engine.GetUi().ScreenToCanvas(Vec2(engine.ScreenSize().x * 0.5f, 0.0f));
    const Widget* widget = GetComponent<Widget>();
    const float half = widget != nullptr ? widget->height * 0.5f : 0.0f;
    Object().GetTransform().SetLocalPosition(Vec3(0.0f, bottom.y + half, 0.0f));
}

void AdCard::Skip() {
    // The back key comes here even before the skip button shows, so the time is checked again.
    if (presenter != nullptr && kind == Kind::Video && shownSeconds >= AdPresenter::kSkippableAfter) {
        presenter->EndCard(AdPresenter::CardEnd::Skipped);
    }
}

void AdCard::Close() {
    if (presenter != nullptr && kind == Kind::Display) presenter->EndCard(AdPresenter::CardEnd::Closed);
}

void AdCard::Open() {
    if (!target.empty()) GetEngine().GetOs().OpenUrl(target);
}

}  // namespace dunk
