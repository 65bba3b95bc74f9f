#pragma once
// Gives the main menu its fixed texts in the player's language (LanguageRule), once, when the scene
// starts: the title at the top of the screen, the play, results, more and my-results labels, the captions
// beside the lifetime totals, and the more-games label with the names of two other games of the maker.
// As GameLocalization, every label exists in a Latin family (EN, ES, FR, DE) and a Cyrillic family
// (RU, UK), but here the families differ in size: the title is one line in the Latin text sets and two in
// the Cyrillic ones, each line drawn by a pair of labels (`_top` and `_bot`) that carry the same text, so
// the Latin family has twelve labels and the Cyrillic family fourteen. Selection hides both families,
// shows every label of the chosen one and writes the text set's strings into them; the other family stays
// hidden and keeps its scene texts. Only label texts change. An empty object field, or one without a
// label, is logged at error level and skipped.
#include <array>
#include <string>

#include "localization/FamilyLocalization.h"
#include "localization/LanguageRule.h"
#include "platform/core/Handle.h"

namespace dunk {

class MainMenuLocalization : public ComponentOf<MainMenuLocalization, FamilyLocalization> {
public:
    // Scene: overlay objects that carry a label. Latin family: rows 1, 2 and 7 to 16.
    Handle<GameObject> topScreenLbl_topLatin;
    Handle<GameObject> topScreenLbl_botLatin;
    Handle<GameObject> playBtnLblLatin;
    Handle<GameObject> resultBtnLblLatin;
    Handle<GameObject> moreBtnLblLatin;
    Handle<GameObject> myResultsBtnLblLatin;
    Handle<GameObject> totalShootsBtnLblLatin;
    Handle<GameObject> totalBasketsBtnLblLatin;
    Handle<GameObject> ratioBtnLblLatin;
    Handle<GameObject> moreGamesBtnLblLatin;
    Handle<GameObject> pebblePop2BtnLblLatin;
    Handle<GameObject> rooftopRangerBtnLblLatin;
    // Cyrillic family: rows 3 to 16 (the title in two lines).
    Handle<GameObject> topScreenLbl_1_topCirilic;
    Handle<GameObject> topScreenLbl_1_botCirilic;
    Handle<GameObject> topScreenLbl_2_topCirilic;
    Handle<GameObject> topScreenLbl_2_botCirilic;
    Handle<GameObject> playBtnLblCirilic;
    Handle<GameObject> resultBtnLblCirilic;
    Handle<GameObject> moreBtnLblCirilic;
    Handle<GameObject> myResultsBtnLblCirilic;
    Handle<GameObject> totalShootsBtnLblCirilic;
    Handle<GameObject> totalBasketsBtnLblCirilic;
    Handle<GameObject> ratioBtnLblCirilic;
    Handle<GameObject> moreGamesBtnLblCirilic;
    Handle<GameObject> pebblePop2BtnLblCirilic;
    Handle<GameObject> rooftopRangerBtnLblCirilic;

    static constexpr int kRowCount = 16;
    static constexpr int kLatinCount = 12;
    static constexpr int kCirilicCount = 14;

    // The text of row 1..16 in a text set (its LanguageTexts); nullptr for a row its family does not have.
    static const char* TextOf(TextSet set, int row);
    // The rows (1..16) of a family's labels, in field order, and their object fields, for the scene author
    // and tests.
    static const std::array<int, kLatinCount>& LatinRows();
    static const std::array<int, kCirilicCount>& CirilicRows();
    using LatinFields = std::array<Handle<GameObject> MainMenuLocalization::*, kLatinCount>;
    using CirilicFields = std::array<Handle<GameObject> MainMenuLocalization::*, kCirilicCount>;
    static const LatinFields& LatinObjects();
    static const CirilicFields& CirilicObjects();

    static void Describe(TypeBuilder<MainMenuLocalization>& t) { t.Name("MainMenuLocalization"); }

private:
    int LabelCount(LabelFamily family) const override;
    GameObject* LabelObject(LabelFamily family, int index) override;
    const char* LabelText(LabelFamily family, int index, TextSet set) const override;
    std::string UnsetLabelName(LabelFamily family, int index) const override;
    const char* TextsName() const override { return "Menu texts"; }
};

}  // namespace dunk
