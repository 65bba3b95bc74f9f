#pragma once
// Gives the overlay of a game scene its fixed texts in the player's language (LanguageRule), once, when
// the scene starts: the pause panel, READY and GO, and the captions and buttons of the result panel.
// Every label exists in two families set in the scene, Latin (EN, ES, FR, DE) and Cyrillic (RU, UK).
// Selection hides both families, shows the chosen one but its GO label (the countdown shows GO itself),
// and writes the text set's fourteen strings into the shown labels; the level headline is shown but never
// written. The other family stays hidden and keeps its scene texts. Only label texts
// change. A later write by another component into one of these labels wins for the rest of the scene.
// An empty object field, or one without a label, is logged at error level and skipped.
#include <array>
#include <string>

#include "localization/FamilyLocalization.h"
#include "localization/LanguageRule.h"
#include "localization/LanguageTexts.h"
#include "platform/core/Handle.h"

namespace dunk {

class GameLocalization : public ComponentOf<GameLocalization, FamilyLocalization> {
public:
    // Scene: overlay objects that carry a label, Latin family, in table order.
    Handle<GameObject> pausedLblLatin;
    Handle<GameObject> continueLblLatin;
    Handle<GameObject> restartLblLatin;
    Handle<GameObject> mainMenuLblLatin;
    Handle<GameObject> goTextLblLatin;
    Handle<GameObject> readyTextLblLatin;
    Handle<GameObject> nextLevelTextLblLatin;  // the level headline: shown, never written
    Handle<GameObject> youScoreLblLatin;
    Handle<GameObject> highScoreLblLatin;
    Handle<GameObject> totalShotsLblLatin;
    Handle<GameObject> basketsLblLatin;
    Handle<GameObject> ratioLblLatin;
    Handle<GameObject> mainmenuBtnLblLatin;
    Handle<GameObject> nexnLevelBtnLblLatin;
    Handle<GameObject> playAgainBtnLblLatin;
    // The same fifteen in the Cyrillic family.
    Handle<GameObject> pausedLblCirilic;
    Handle<GameObject> continueLblCirilic;
    Handle<GameObject> restartLblCirilic;
    Handle<GameObject> mainMenuLblCirilic;
    Handle<GameObject> goTextLblCirilic;
    Handle<GameObject> readyTextLblCirilic;
    Handle<GameObject> nextLevelTextLblCirilic;
    Handle<GameObject> youScoreLblCirilic;
    Handle<GameObject> highScoreLblCirilic;
    Handle<GameObject> totalShotsLblCirilic;
    Handle<GameObject> basketsLblCirilic;
    Handle<GameObject> ratioLblCirilic;
    Handle<GameObject> mainmenuBtnLblCirilic;
    Handle<GameObject> nexnLevelBtnLblCirilic;
    Handle<GameObject> playAgainBtnLblCirilic;

    static constexpr int kLabelCount = 15;
    static constexpr int kTextCount = LanguageTexts::kGameLabelCount;  // every label but the level headline

    // DeactivateLatinText and DeactivateCirilicText hide all fifteen labels of a family, GO included;
    // ActivateLatinText and ActivateCirilicText show fourteen: all but GO.

    // The fourteen strings of a text set (its LanguageTexts), rows in table order (the level headline has
    // none).
    static const std::array<const char*, kTextCount>& TextsOf(TextSet set);
    // The fifteen object fields of a family, in table order, for the scene author and tests.
    using ObjectFields = std::array<Handle<GameObject> GameLocalization::*, kLabelCount>;
    static const ObjectFields& ObjectsOf(LabelFamily family);
    static constexpr int kGoRow = 4;        // index of the GO label among the fifteen
    static constexpr int kHeadlineRow = 6;  // the level headline, which has no text

    static constexpr OperationEntry<GameLocalization> kOperations[] = {
        {"DeactivateLatinText", &GameLocalization::DeactivateLatinText},
        {"DeactivateCirilicText", &GameLocalization::DeactivateCirilicText},
        {"ActivateLatinText", &GameLocalization::ActivateLatinText},
        {"ActivateCirilicText", &GameLocalization::ActivateCirilicText},
    };
    static void Describe(TypeBuilder<GameLocalization>& t) { t.Name("GameLocalization"); }

private:
    int LabelCount(LabelFamily) const override { return kLabelCount; }
    GameObject* LabelObject(LabelFamily family, int row) override;
    const char* LabelText(LabelFamily family, int row, TextSet set) const override;
    bool ShownWithFamily(int row) const override { return row != kGoRow; }
    std::string UnsetLabelName(LabelFamily family, int row) const override;
    const char* TextsName() const override { return "Game texts"; }
};

}  // namespace dunk
