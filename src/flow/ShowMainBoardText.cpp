/*
 * Turns a pending request into one new board text; the flag drops before the template check, so a
 * missing template is logged once per request.
 */
#include "flow/ShowMainBoardText.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace dunk {

void ShowMainBoardText::Update() {
    if (!startInst) return;
    const TemplateRef& next = showText1 ? text1prefab : text2prefab;
    startInst = false;
    if (!next) {
        GetEngine().GetLog().Error("ShowMainBoardText: no board text template; the level board stays empty");
        return;
    }
    GetEngine().Instantiate(*next, bornPos, Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace dunk
