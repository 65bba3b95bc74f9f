/*
 * Supplies the game scene's label table to FamilyLocalization, which does the hiding, showing and
 * writing. A row number is the common key: it picks the object field of either family and, after
 * an adjustment for the headline, the string of the text set.
 */
#include "localization/GameLocalization.h"

#include <string>


namespace dunk {

namespace {
using Objects = GameLocalization::ObjectFields;
using G = GameLocalization;

// The object fields of each family in the order of the label rows.
constexpr Objects kGameLatinObjects{
    &G::pausedLblLatin,        &G::continueLblLatin,     &G::restartLblLatin,   &G::mainMenuLblLatin,
    &G::goTextLblLatin,        &G::readyTextLblLatin,    &G::nextLevelTextLblLatin, &G::youScoreLblLatin,
    &G::highScoreLblLatin,     &G::totalShotsLblLatin,   &G::basketsLblLatin,   &G::ratioLblLatin,
    &G::mainmenuBtnLblLatin,   &G::nexnLevelBtnLblLatin, &G::playAgainBtnLblLatin};
// Must keep the same row order as the Latin table, since one row number serves both. Moving an
// entry would put another label's text into it, and kGoRow and kHeadlineRow would point at the
// wrong objects.
constexpr Objects kGameCirilicObjects{
    &G::pausedLblCirilic,      &G::continueLblCirilic,     &G::restartLblCirilic,   &G::mainMenuLblCirilic,
    &G::goTextLblCirilic,      &G::readyTextLblCirilic,    &G::nextLevelTextLblCirilic, &G::youScoreLblCirilic,
    &G::highScoreLblCirilic,   &G::totalShotsLblCirilic,   &G::basketsLblCirilic,   &G::ratioLblCirilic,
    &G::mainmenuBtnLblCirilic, &G::nexnLevelBtnLblCirilic, &G::playAgainBtnLblCirilic};
}  // namespace

const GameLocalization::ObjectFields& GameLocalization::ObjectsOf(LabelFamily family) {
    return family == LabelFamily::Latin ? kGameLatinObjects : kGameCirilicObjects;
}

const std::array<const char*, GameLocalization::kTextCount>& GameLocalization::TextsOf(TextSet set) {
    return LanguageTexts::For(set).gameLabels;
}

GameObject* GameLocalization::LabelObject(LabelFamily family, int row) { return (this->*ObjectsOf(family)[row]).Get(); }

// Every row but the level headline has a text; the texts skip it.
const char* GameLocalization::LabelText(LabelFamily, int row, TextSet set) const {
    if (row == kHeadlineRow) return nullptr;
    // Rows after the headline move down by one: row 5 reads text 5, row 7 reads text 6, and the
    // last row, 14, reads text 13.
    return TextsOf(set)[row < kHeadlineRow ? row : row - 1];
}

std::string GameLocalization::UnsetLabelName(LabelFamily, int row) const {
    // Counts from one, so the GO label in row 4 is logged as "label object 5".
    return "label object " + std::to_string(row + 1);
}

}  // namespace dunk
