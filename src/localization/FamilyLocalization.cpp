/*
 * Applies a language in two passes over the label table a component supplies through its virtual
 * functions. The switch on the text set changes which labels are visible and stores the set; the
 * second pass reads that stored set to write the strings. The passes must run in this order, since
 * writing first would use the previous value of `set_`. A gap in the scene is logged and does not
 * stop the remaining labels.
 */
#include "localization/FamilyLocalization.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"

namespace dunk {

void FamilyLocalization::Start() { SetLanguage(); }

void FamilyLocalization::SetLanguage() {
    const TextSet set = LanguageRule::TextSetFor(GetEngine());
    switch (set) {
        case TextSet::EN: ENlanguage(); break;
        case TextSet::ES: SPlanguage(); break;
        case TextSet::FR: FRlanguage(); break;
        case TextSet::DE: GERlanguage(); break;
        case TextSet::RU: RUlanguage(); break;
        case TextSet::UK: UAlanguage(); break;
    }
    // The family is derived again from the set here, so it has to match the family that the
    // operation chosen above passed to ShowFamily; otherwise the texts would go into hidden
    // labels.
    if (LanguageRule::FamilyOf(set) == LabelFamily::Cirilic) {
        SetValuesCirilic();
    } else {
        SetValuesLatin();
    }
    GetEngine().GetLog().Info(std::string(TextsName()) + ": " + LanguageRule::NameOf(set));
}

void FamilyLocalization::ENlanguage() { ShowFamily(LabelFamily::Latin, TextSet::EN); }
void FamilyLocalization::SPlanguage() { ShowFamily(LabelFamily::Latin, TextSet::ES); }
void FamilyLocalization::FRlanguage() { ShowFamily(LabelFamily::Latin, TextSet::FR); }
void FamilyLocalization::GERlanguage() { ShowFamily(LabelFamily::Latin, TextSet::DE); }
void FamilyLocalization::RUlanguage() { ShowFamily(LabelFamily::Cirilic, TextSet::RU); }
void FamilyLocalization::UAlanguage() { ShowFamily(LabelFamily::Cirilic, TextSet::UK); }

// Hiding both families first makes the result independent of what the scene left visible. It also
// hides a label that ShownWithFamily holds back, because the show pass only skips it.
void FamilyLocalization::ShowFamily(LabelFamily family, TextSet set) {
    DeactivateLatinText();
    DeactivateCirilicText();
    if (family == LabelFamily::Latin) {
        ActivateLatinText();
    } else {
        ActivateCirilicText();
    }
    set_ = set;
}

void FamilyLocalization::Show(LabelFamily family, bool shown) {
    Ui& ui = GetEngine().GetUi();
    for (int i = 0; i < LabelCount(family); ++i) {
        // The exception applies to showing alone. Write does not ask it, so a held-back label
        // still receives its text while hidden.
        if (shown && !ShownWithFamily(i)) continue;
        GameObject* object = LabelObject(family, i);
        if (object == nullptr) {
            GetEngine().GetLog().Error(Type().Name() + ": " + UnsetLabelName(family, i) + " is not set");
            continue;
        }
        if (shown) {
            ui.Show(object);
        } else {
            ui.Hide(object);
        }
    }
}

void FamilyLocalization::Write(LabelFamily family) {
    for (int i = 0; i < LabelCount(family); ++i) {
        const char* text = LabelText(family, i, set_);
        // A null text is tested before the object, so a label that keeps its scene text is never
        // reported as missing here.
        if (text == nullptr) continue;
        GameObject* object = LabelObject(family, i);
        // An empty field and an object without a Label both end as a null label and share one
        // error.
        Label* label = object != nullptr ? object->GetComponent<Label>() : nullptr;
        if (label == nullptr) {
            // The scene is incomplete; say which label so the author can find it, and fill the rest.
            GetEngine().GetLog().Error(Type().Name() + ": no label for \"" + text + "\"");
            continue;
        }
        label->text = text;
    }
}

void FamilyLocalization::DeactivateLatinText() { Show(LabelFamily::Latin, false); }
void FamilyLocalization::DeactivateCirilicText() { Show(LabelFamily::Cirilic, false); }
void FamilyLocalization::ActivateLatinText() { Show(LabelFamily::Latin, true); }
void FamilyLocalization::ActivateCirilicText() { Show(LabelFamily::Cirilic, true); }

void FamilyLocalization::SetValuesLatin() { Write(LabelFamily::Latin); }
void FamilyLocalization::SetValuesCirilic() { Write(LabelFamily::Cirilic); }

}  // namespace dunk
