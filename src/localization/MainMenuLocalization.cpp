#include "localization/MainMenuLocalization.h"

#include <string>

#include "localization/LanguageTexts.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"

namespace dunk {

namespace {
constexpr std::array<int, MainMenuLocalization::kLatinCount> kLatinRows{1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr std::array<int, MainMenuLocalization::kCirilicCount> kCirilicRows{3,  4,  5,  6,  7,  8,  9,
                                                                            10, 11, 12, 13, 14, 15, 16};

using M = MainMenuLocalization;
}  // namespace

// Member tables in field order. Defined here, where the private fields are in reach.
struct MainMenuLocalizationFields {
    static constexpr M::LatinFields kLatinObjects{
        &M::topScreenLbl_topLatin,   &M::topScreenLbl_botLatin,   &M::playBtnLblLatin,
        &M::resultBtnLblLatin,       &M::moreBtnLblLatin,         &M::myResultsBtnLblLatin,
        &M::totalShootsBtnLblLatin,  &M::totalBasketsBtnLblLatin, &M::ratioBtnLblLatin,
        &M::moreGamesBtnLblLatin,    &M::pebblePop2BtnLblLatin,   &M::rooftopRangerBtnLblLatin};
    static constexpr M::CirilicFields kCirilicObjects{
        &M::topScreenLbl_1_topCirilic, &M::topScreenLbl_1_botCirilic,  &M::topScreenLbl_2_topCirilic,
        &M::topScreenLbl_2_botCirilic, &M::playBtnLblCirilic,          &M::resultBtnLblCirilic,
        &M::moreBtnLblCirilic,         &M::myResultsBtnLblCirilic,     &M::totalShootsBtnLblCirilic,
        &M::totalBasketsBtnLblCirilic, &M::ratioBtnLblCirilic,         &M::moreGamesBtnLblCirilic,
        &M::pebblePop2BtnLblCirilic,   &M::rooftopRangerBtnLblCirilic};
    static constexpr std::array<std::string M::*, M::kLatinCount> kLatinTexts{
        &M::topScreenLblText_topLatin,  &M::topScreenLblText_botLatin,  &M::playBtnTextLatin,
        &M::resultBtnTextLatin,         &M::moreBtnTextLatin,           &M::myResultsBtnTextLatin,
        &M::totalShootsBtnTextLatin,    &M::totalBasketsBtnTextLatin,   &M::ratioBtnTextLatin,
        &M::moreGamesBtnTextLatin,      &M::pebblePop2BtnTextLatin,     &M::rooftopRangerBtnTextLatin};
    static constexpr std::array<std::string M::*, M::kCirilicCount> kCirilicTexts{
        &M::topScreenLblText_1_topCirilic, &M::topScreenLblText_1_botCirilic, &M::topScreenLblText_2_topCirilic,
        &M::topScreenLblText_2_botCirilic, &M::playBtnTextCirilic,            &M::resultBtnTextCirilic,
        &M::moreBtnTextCirilic,            &M::myResultsBtnTextCirilic,       &M::totalShootsBtnTextCirilic,
        &M::totalBasketsBtnTextCirilic,    &M::ratioBtnTextCirilic,           &M::moreGamesBtnTextCirilic,
        &M::pebblePop2BtnTextCirilic,      &M::rooftopRangerBtnTextCirilic};

    // Runs `visit(objectField, textField, row)` over a family in field order.
    template <class Visit>
    static void ForEach(LabelFamily family, Visit&& visit) {
        if (family == LabelFamily::Latin) {
            for (int i = 0; i < M::kLatinCount; ++i) visit(kLatinObjects[i], kLatinTexts[i], kLatinRows[i]);
        } else {
            for (int i = 0; i < M::kCirilicCount; ++i) visit(kCirilicObjects[i], kCirilicTexts[i], kCirilicRows[i]);
        }
    }
};

const char* MainMenuLocalization::TextOf(TextSet set, int row) {
    using Labels = LanguageTexts::MenuLabels;
    // Rows 7-16, one text each in both families.
    static constexpr const char* Labels::*kCommonRows[] = {
        &Labels::play,         &Labels::results, &Labels::more,      &Labels::myResults,      &Labels::totalShots,
        &Labels::totalBaskets, &Labels::ratio,   &Labels::moreGames, &Labels::firstOtherGame, &Labels::secondOtherGame};
    if (row < 1 || row > kRowCount) return nullptr;
    const Labels& labels = LanguageTexts::For(set).menuLabels;
    const bool latin = LanguageRule::FamilyOf(set) == LabelFamily::Latin;
    if (row <= 2) return latin ? labels.title : nullptr;
    if (row <= 6) return latin ? nullptr : row <= 4 ? labels.title : labels.titleLine2;
    return labels.*kCommonRows[row - 7];
}

const std::array<int, MainMenuLocalization::kLatinCount>& MainMenuLocalization::LatinRows() { return kLatinRows; }
const std::array<int, MainMenuLocalization::kCirilicCount>& MainMenuLocalization::CirilicRows() {
    return kCirilicRows;
}
const MainMenuLocalization::LatinFields& MainMenuLocalization::LatinObjects() {
    return MainMenuLocalizationFields::kLatinObjects;
}
const MainMenuLocalization::CirilicFields& MainMenuLocalization::CirilicObjects() {
    return MainMenuLocalizationFields::kCirilicObjects;
}

void MainMenuLocalization::Show(LabelFamily family, bool shown) {
    Ui& ui = GetEngine().GetUi();
    MainMenuLocalizationFields::ForEach(family, [&](auto objectField, auto, int row) {
        GameObject* object = (this->*objectField).Get();
        if (object == nullptr) {
            GetEngine().GetLog().Error("MainMenuLocalization: label object of row " + std::to_string(row) +
                                       " is not set");
            return;
        }
        if (shown) {
            ui.Show(object);
        } else {
            ui.Hide(object);
        }
    });
}

void MainMenuLocalization::Store(LabelFamily family, TextSet set) {
    MainMenuLocalizationFields::ForEach(family, [&](auto, auto textField, int row) {
        const char* text = TextOf(set, row);
        this->*textField = text != nullptr ? text : "";
    });
}

// Writes the stored texts of one family into its label objects; a missing label is logged and skipped.
void MainMenuLocalization::Write(LabelFamily family) {
    MainMenuLocalizationFields::ForEach(family, [&](auto objectField, auto textField, int) {
        GameObject* object = (this->*objectField).Get();
        Label* label = object != nullptr ? object->GetComponent<Label>() : nullptr;
        if (label == nullptr) {
            GetEngine().GetLog().Error("MainMenuLocalization: no label for \"" + this->*textField + "\"");
            return;
        }
        label->text = this->*textField;
    });
}

}  // namespace dunk
