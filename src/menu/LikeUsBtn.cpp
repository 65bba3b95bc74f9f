/*
 * Picks one of three requests at start, English for any other text set. The choice is stored
 * before the label is looked up, so Text() returns it even when the label is missing.
 */
#include "menu/LikeUsBtn.h"

#include "localization/LanguageRule.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"

namespace dunk {

void LikeUsBtn::Start() {
    switch (LanguageRule::RequestTextSetFor(GetEngine())) {
        case TextSet::UK: text = ukrText; break;
        case TextSet::RU: text = ruText; break;
        default: text = enText; break;
    }
    if (Label* label = GetComponent<Label>()) {
        label->text = text;
    } else {
        GetEngine().GetLog().Error("LikeUsBtn: no label on " + Object().Name());
    }
}

}  // namespace dunk
