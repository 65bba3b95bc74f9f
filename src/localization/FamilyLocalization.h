#pragma once
// The language selection the localization components share, run once when their scene starts: the
// player's text set (LanguageRule) picks one of six language operations, each of which hides both label
// families, shows its own and stores the set's texts; then the stored texts of the shown family are
// written into its labels and the choice is logged ("Game texts: UK"). A component says how a family's
// labels are shown or hidden, which texts a set stores and how they are written.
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
    virtual void Show(LabelFamily family, bool shown) = 0;
    virtual void Store(LabelFamily family, TextSet set) = 0;
    virtual void Write(LabelFamily family) = 0;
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
    // Hides both families, then shows `family` and stores the texts of `set`.
    void ShowFamily(LabelFamily family, TextSet set);
};

}  // namespace dunk
