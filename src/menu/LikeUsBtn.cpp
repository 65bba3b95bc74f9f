#include "menu/LikeUsBtn.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/ui/Label.h"

namespace dunk {

void LikeUsBtn::Start() {
    const std::string& language = GetEngine().GetOs().SystemLanguage();
    if (language == "uk") {
        text = ukrText;
    } else if (language == "ru") {
        text = ruText;
    } else {
        text = enText;
    }
    if (Label* label = GetComponent<Label>()) {
        label->text = text;
    } else {
        GetEngine().GetLog().Error("LikeUsBtn: no label on " + Object().Name());
    }
}

}  // namespace dunk
