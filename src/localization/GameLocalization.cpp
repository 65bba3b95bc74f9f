#include "localization/GameLocalization.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"

namespace dunk {

namespace {
using Texts = std::array<const char*, GameLocalization::kTextCount>;

using Objects = GameLocalization::ObjectFields;
using Strings = std::array<std::string GameLocalization::*, GameLocalization::kTextCount>;
}  // namespace

// Member tables in the order of the label rows. Defined here, where the private fields are in reach.
struct GameLocalizationFields {
    static constexpr Objects kLatinObjects{
        &GameLocalization::pausedLblLatin,       &GameLocalization::continueLblLatin,
        &GameLocalization::restartLblLatin,      &GameLocalization::mainMenuLblLatin,
        &GameLocalization::goTextLblLatin,       &GameLocalization::readyTextLblLatin,
        &GameLocalization::nextLevelTextLblLatin, &GameLocalization::youScoreLblLatin,
        &GameLocalization::highScoreLblLatin,    &GameLocalization::totalShotsLblLatin,
        &GameLocalization::basketsLblLatin,      &GameLocalization::ratioLblLatin,
        &GameLocalization::mainmenuBtnLblLatin,  &GameLocalization::nexnLevelBtnLblLatin,
        &GameLocalization::playAgainBtnLblLatin};
    static constexpr Objects kCirilicObjects{
        &GameLocalization::pausedLblCirilic,       &GameLocalization::continueLblCirilic,
        &GameLocalization::restartLblCirilic,      &GameLocalization::mainMenuLblCirilic,
        &GameLocalization::goTextLblCirilic,       &GameLocalization::readyTextLblCirilic,
        &GameLocalization::nextLevelTextLblCirilic, &GameLocalization::youScoreLblCirilic,
        &GameLocalization::highScoreLblCirilic,    &GameLocalization::totalShotsLblCirilic,
        &GameLocalization::basketsLblCirilic,      &GameLocalization::ratioLblCirilic,
        &GameLocalization::mainmenuBtnLblCirilic,  &GameLocalization::nexnLevelBtnLblCirilic,
        &GameLocalization::playAgainBtnLblCirilic};
    static constexpr Strings kLatinTexts{
        &GameLocalization::pausedLblTEXTLatin,      &GameLocalization::continueLblTEXTLatin,
        &GameLocalization::restartLblTEXTLatin,     &GameLocalization::mainMenuLblTEXTLatin,
        &GameLocalization::goTextLblTEXTLatin,      &GameLocalization::readyTextLblTEXTLatin,
        &GameLocalization::youScoreLblTEXTLatin,    &GameLocalization::highScoreLblTEXTLatin,
        &GameLocalization::totalShotsLblTEXTLatin,  &GameLocalization::basketsLblTEXTLatin,
        &GameLocalization::ratioLblTEXTLatin,       &GameLocalization::mainmenuBtnLblTEXTLatin,
        &GameLocalization::nexnLevelBtnLblTEXTLatin, &GameLocalization::playAgainBtnLblTEXTLatin};
    static constexpr Strings kCirilicTexts{
        &GameLocalization::pausedLblTEXTCirilic,      &GameLocalization::continueLblTEXTCirilic,
        &GameLocalization::restartLblTEXTCirilic,     &GameLocalization::mainMenuLblTEXTCirilic,
        &GameLocalization::goTextLblTEXTCirilic,      &GameLocalization::readyTextLblTEXTCirilic,
        &GameLocalization::youScoreLblTEXTCirilic,    &GameLocalization::highScoreLblTEXTCirilic,
        &GameLocalization::totalShotsLblTEXTCirilic,  &GameLocalization::basketsLblTEXTCirilic,
        &GameLocalization::ratioLblTEXTCirilic,       &GameLocalization::mainmenuBtnLblTEXTCirilic,
        &GameLocalization::nexnLevelBtnLblTEXTCirilic, &GameLocalization::playAgainBtnLblTEXTCirilic};

    static const Objects& ObjectsOf(LabelFamily family) {
        return family == LabelFamily::Latin ? kLatinObjects : kCirilicObjects;
    }
    static const Strings& TextsOf(LabelFamily family) {
        return family == LabelFamily::Latin ? kLatinTexts : kCirilicTexts;
    }
};

const GameLocalization::ObjectFields& GameLocalization::ObjectsOf(LabelFamily family) {
    return GameLocalizationFields::ObjectsOf(family);
}

const std::array<const char*, GameLocalization::kTextCount>& GameLocalization::TextsOf(TextSet set) {
    return LanguageTexts::For(set).gameLabels;
}

// Shown without GO, which the countdown shows itself; hidden with it.
void GameLocalization::Show(LabelFamily family, bool shown) {
    const bool withGo = !shown;
    Ui& ui = GetEngine().GetUi();
    const Objects& objects = GameLocalizationFields::ObjectsOf(family);
    for (int row = 0; row < kLabelCount; ++row) {
        if (row == kGoRow && !withGo) continue;
        GameObject* object = (this->*objects[row]).Get();
        if (object == nullptr) {
            GetEngine().GetLog().Error("GameLocalization: label object " + std::to_string(row + 1) + " is not set");
            continue;
        }
        if (shown) {
            ui.Show(object);
        } else {
            ui.Hide(object);
        }
    }
}

void GameLocalization::Store(LabelFamily family, TextSet set) {
    const Strings& fields = GameLocalizationFields::TextsOf(family);
    const Texts& texts = TextsOf(set);
    for (int i = 0; i < kTextCount; ++i) this->*fields[i] = texts[i];
}

void GameLocalization::Write(LabelFamily family) {
    const Objects& objects = GameLocalizationFields::ObjectsOf(family);
    const Strings& texts = GameLocalizationFields::TextsOf(family);
    int text = 0;
    for (int row = 0; row < kLabelCount; ++row) {
        if (row == kHeadlineRow) continue;
        const std::string& value = this->*texts[text++];
        GameObject* object = (this->*objects[row]).Get();
        Label* label = object != nullptr ? object->GetComponent<Label>() : nullptr;
        if (label == nullptr) {
            // The scene is incomplete; say which label so the author can find it, and fill the rest.
            GetEngine().GetLog().Error("GameLocalization: no label for \"" + value + "\"");
            continue;
        }
        label->text = value;
    }
}

}  // namespace dunk
