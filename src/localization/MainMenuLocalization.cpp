/*
 * Supplies the main menu's label table to FamilyLocalization. Because the two families differ in
 * length, a label's index within its family is first turned into a row number common to both, and
 * the row then selects the text. Objects are looked up by index, texts and log names by row, so
 * the row lists and the field lists must stay in step.
 */
#include "localization/MainMenuLocalization.h"

#include <string>

#include "localization/LanguageTexts.h"

namespace dunk {

namespace {
// Rows 3 to 6 are missing because they hold the two-line title. Index 2 is therefore row 7, the
// play label.
constexpr std::array<int, MainMenuLocalization::kLatinCount> kLatinRows{1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// Here the play label is index 4, which is also row 7.
constexpr std::array<int, MainMenuLocalization::kCirilicCount> kCirilicRows{3,  4,  5,  6,  7,  8,  9,
                                                                            10, 11, 12, 13, 14, 15, 16};

using M = MainMenuLocalization;
// The object fields of each family in field order.
constexpr M::LatinFields kMenuLatinObjects{
    &M::topScreenLbl_topLatin,   &M::topScreenLbl_botLatin,   &M::playBtnLblLatin,
    &M::resultBtnLblLatin,       &M::moreBtnLblLatin,         &M::myResultsBtnLblLatin,
    &M::totalShootsBtnLblLatin,  &M::totalBasketsBtnLblLatin, &M::ratioBtnLblLatin,
    &M::moreGamesBtnLblLatin,    &M::pebblePop2BtnLblLatin,   &M::rooftopRangerBtnLblLatin};
// Entry i belongs to the row in kCirilicRows[i], so a label added or moved here needs the same
// change there.
constexpr M::CirilicFields kMenuCirilicObjects{
    &M::topScreenLbl_1_topCirilic, &M::topScreenLbl_1_botCirilic,  &M::topScreenLbl_2_topCirilic,
    &M::topScreenLbl_2_botCirilic, &M::playBtnLblCirilic,          &M::resultBtnLblCirilic,
    &M::moreBtnLblCirilic,         &M::myResultsBtnLblCirilic,     &M::totalShootsBtnLblCirilic,
    &M::totalBasketsBtnLblCirilic, &M::ratioBtnLblCirilic,         &M::moreGamesBtnLblCirilic,
    &M::pebblePop2BtnLblCirilic,   &M::rooftopRangerBtnLblCirilic};

int RowOf(LabelFamily family, int index) {
    return family == LabelFamily::Latin ? kLatinRows[index] : kCirilicRows[index];
}
}  // namespace

// Takes the family from `set`, not from the caller, so a title row of the other family yields
// nullptr and Write leaves that label alone.
const char* MainMenuLocalization::TextOf(TextSet set, int row) {
    using Labels = LanguageTexts::MenuLabels;
    // Rows 7-16, one text each in both families.
    static constexpr const char* Labels::*kCommonRows[] = {
        &Labels::play,         &Labels::results, &Labels::more,      &Labels::myResults,      &Labels::totalShots,
        &Labels::totalBaskets, &Labels::ratio,   &Labels::moreGames, &Labels::firstOtherGame, &Labels::secondOtherGame};
    // Keeps the index into kCommonRows below within 0 to 9 for any argument.
    if (row < 1 || row > kRowCount) return nullptr;
    const Labels& labels = LanguageTexts::For(set).menuLabels;
    const bool latin = LanguageRule::FamilyOf(set) == LabelFamily::Latin;
    if (row <= 2) return latin ? labels.title : nullptr;
    // Rows 3 and 4 are the pair for the first title line, rows 5 and 6 the pair for the second: in
    // RU, row 4 gives `title` and row 5 gives `titleLine2`.
    if (row <= 6) return latin ? nullptr : row <= 4 ? labels.title : labels.titleLine2;
    // Row 7 reads entry 0 and row 16 entry 9, so the list must follow the row order.
    return labels.*kCommonRows[row - 7];
}

const std::array<int, MainMenuLocalization::kLatinCount>& MainMenuLocalization::LatinRows() { return kLatinRows; }
const std::array<int, MainMenuLocalization::kCirilicCount>& MainMenuLocalization::CirilicRows() {
    return kCirilicRows;
}
const MainMenuLocalization::LatinFields& MainMenuLocalization::LatinObjects() {
    return kMenuLatinObjects;
}
const MainMenuLocalization::CirilicFields& MainMenuLocalization::CirilicObjects() {
    return kMenuCirilicObjects;
}

int MainMenuLocalization::LabelCount(LabelFamily family) const {
    return family == LabelFamily::Latin ? kLatinCount : kCirilicCount;
}

GameObject* MainMenuLocalization::LabelObject(LabelFamily family, int index) {
    return (family == LabelFamily::Latin ? this->*kMenuLatinObjects[index] : this->*kMenuCirilicObjects[index]).Get();
}

const char* MainMenuLocalization::LabelText(LabelFamily family, int index, TextSet set) const {
    return TextOf(set, RowOf(family, index));
}

// Names the shared row, not the index: an empty play label is reported as row 7 in either family.
std::string MainMenuLocalization::UnsetLabelName(LabelFamily family, int index) const {
    return "label object of row " + std::to_string(RowOf(family, index));
}

}  // namespace dunk
