/*
 * Checks each frame whether settings last, then moves one way: waiting, showing the strip, hiding
 * it for good, since shown_ is never cleared.
 */
#include "match/RecordsNotice.h"

#include "localization/LanguageTexts.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/ui/Label.h"

namespace dunk {

const char* RecordsNotice::Text(TextSet set) {
    return LanguageTexts::For(set).recordsNotice;
}

void RecordsNotice::Update() {
    Engine& engine = GetEngine();
    GameObject* strip = band.Get();
    // Leaving before shown_ is set means a missing strip does not use up the one showing.
    if (strip == nullptr) return;
    const double now = engine.GetTime().UnscaledSeconds();
    if (!shown_) {
        if (Settings::Lasting()) return;
        shown_ = true;
        shownAt_ = now;
        if (Label* text = line.Get()) text->text = Text(LanguageRule::TextSetFor(engine));
        strip->SetActive(true);
        engine.GetLog().Info("Told the player that this browser keeps no records");
    } else if (strip->ActiveSelf() && now - shownAt_ >= kShowSeconds) {
        strip->SetActive(false);
    }
}

}  // namespace dunk
