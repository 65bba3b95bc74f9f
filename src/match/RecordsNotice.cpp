#include "match/RecordsNotice.h"

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/ui/Label.h"

namespace dunk {

const char* RecordsNotice::Text(TextSet set) {
    static constexpr const char* kTexts[kTextSetCount] = {
        "This browser cannot keep your records",
        "Este navegador no puede guardar tus récords",
        "Ce navigateur ne peut pas garder vos records",
        "Dieser Browser kann deine Rekorde nicht speichern",
        "Этот браузер не может сохранить ваши рекорды",
        "Цей браузер не може зберегти ваші рекорди",
    };
    return kTexts[static_cast<int>(set)];
}

void RecordsNotice::Update() {
    Engine& engine = GetEngine();
    GameObject* strip = band.Get();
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
