#include "localization/MainMenuLocalization.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"

namespace dunk {

namespace {
using Row = std::array<const char*, MainMenuLocalization::kRowCount>;

// Rows 1–16: title (_top, _bot), title line 1 (_top, _bot), title line 2 (_top, _bot), play, results,
// more, my results, total shots, total baskets, accuracy, more games, first and second other game.
// nullptr: a row the text set's family does not have.
constexpr std::array<Row, kTextSetCount> kMenuTexts{{
    // EN
    {"DUNK STORM", "DUNK STORM", nullptr, nullptr, nullptr, nullptr, "PLAY", "RESULTS", "MORE", "MY RESULTS",
     "TOTAL SHOOTS:", "TOTAL BASKETS:", "RATIO:", "MORE GAMES", "PEBBLE POP 2", "ROOFTOP RANGER"},
    // ES
    {"DUNK STORM", "DUNK STORM", nullptr, nullptr, nullptr, nullptr, "JUGAR", "RESULTADOS", "MAS", "MIS RESULTADOS",
     "SHOOTS TOTALES:", "CESTAS TOTALES:", "PROPORCION:", "MAS JUEGOS", "PEBBLE POP 2", "ROOFTOP RANGER"},
    // FR
    {"DUNK STORM", "DUNK STORM", nullptr, nullptr, nullptr, nullptr, "JOUER", "RESULTATS", "PLUS", "MES RESULTATS",
     "TOTAL POUSSES:", "TOTAL PANIERS:", "RATIO:", "PLUS DE JEUX", "PEBBLE POP 2", "ROOFTOP RANGER"},
    // DE
    {"DUNK STORM", "DUNK STORM", nullptr, nullptr, nullptr, nullptr, "SPIELEN", "ERGEBNISSE", "MEHR",
     "MEINE ERGEBNISSE", "GESAMT SCHUSSE:", "GESAMT Baskets:", "RATIO:", "MEHR SPIELE", "PEBBLE POP 2",
     "ROOFTOP RANGER"},
    // RU
    {nullptr, nullptr, "ГРОМОВОЕ", "ГРОМОВОЕ", "ШТОРМ", "ШТОРМ", "ИГРАТЬ", "РЕЗУЛЬТАТЫ", "ЕЩЕ ИГРЫ", "МОИ РЕЗУЛЬТАТЫ",
     "ВСЕГО БРОСКОВ:", "ВСЕГО ПОПАДАНИЙ:", "ТОЧНОСТЬ:", "ВЫБЕРИТЕ ИГРУ", "ГАЛЬКА 2", "КРОВЕЛЬЩИК"},
    // UK
    {nullptr, nullptr, "ГРОМОВЕ", "ГРОМОВЕ", "БУРЯ", "БУРЯ", "ГРАТИ", "РЕЗУЛЬТАТИ", "ЩЕ ІГРИ", "МОЇ РЕЗУЛЬТАТИ",
     "ВСЬОГО КИДКІВ:", "ВСЬОГО ПОПАДАНЬ:", "ВЛУЧНІСТЬ:", "ВИБЕРІТЬ ГРУ", "ГАЛЬКА 2", "ПОКРІВЕЛЬНИК"},
}};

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
    if (row < 1 || row > kRowCount) return nullptr;
    return kMenuTexts[static_cast<size_t>(set)][static_cast<size_t>(row - 1)];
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
