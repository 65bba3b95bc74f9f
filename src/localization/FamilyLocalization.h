#pragma once
// The language selection the localization components share, run once when their scene starts: the
// player's text set (LanguageRule) picks one of six language operations, each of which hides both label
// families, shows its own and keeps the set; then the set's texts are written into the labels of the shown
// family and the choice is logged ("Game texts: UK"). A component names its labels, their texts and which
// of them wait to be shown; hiding, showing, writing and the error log of an incomplete scene are here.
#include <string>

#include "localization/LanguageRule.h"
#include "platform/core/Component.h"

namespace dunk {

class FamilyLocalization : public Component {
public:
    void Start() override;

    // Hide, or show, the labels of one family.
    void DeactivateLatinText();
    void DeactivateCirilicText();
    void ActivateLatinText();
    void ActivateCirilicText();

protected:
    // A family's labels, 0..LabelCount-1 in the component's table order; LabelObject is nullptr for an
    // object field the scene left empty.
    virtual int LabelCount(LabelFamily family) const = 0;
    virtual GameObject* LabelObject(LabelFamily family, int index) = 0;
    // The text label `index` of `family` takes in `set`; nullptr for a label that keeps the scene's text.
    virtual const char* LabelText(LabelFamily family, int index, TextSet set) const = 0;
    // Whether label `index` is shown with its family; hiding a family hides every label.
    virtual bool ShownWithFamily(int /*index*/) const { return true; }
    // How the error log names label `index` of `family` when its object field is empty ("label object 3").
    virtual std::string UnsetLabelName(LabelFamily family, int index) const = 0;
    // What the log line of the choice calls the texts ("Game texts" for "Game texts: EN").
    virtual const char* TextsName() const = 0;

private:
    void SetLanguage();
    void ENlanguage();
    void SPlanguage();
    void FRlanguage();
    void GERlanguage();
    void RUlanguage();
    void UAlanguage();
    void SetValuesLatin();
    void SetValuesCirilic();
    // Hides both families, then shows `family` and keeps `set` for writing its texts.
    void ShowFamily(LabelFamily family, TextSet set);
    void Show(LabelFamily family, bool shown);
    // Writes the kept set's texts into the labels of `family`; a missing label is logged and skipped.
    void Write(LabelFamily family);

    TextSet set_ = TextSet::EN;
};

}  // namespace dunk
