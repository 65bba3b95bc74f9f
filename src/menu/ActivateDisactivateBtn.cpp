/*
 * Shows or hides one target by two routes: the native pair skips a missing target itself, while
 * the widget pair hands the toolkit a pointer that may be null.
 */
#include "menu/ActivateDisactivateBtn.h"

#include "platform/Engine.h"
#include "platform/ui/Ui.h"

namespace dunk {

void ActivateDisactivateBtn::ActivateGO_Widgets() { GetEngine().GetUi().Show(targetGO.Get()); }
void ActivateDisactivateBtn::DisactivateGO_Widgets() { GetEngine().GetUi().Hide(targetGO.Get()); }

void ActivateDisactivateBtn::ActivateGO_Native() {
    if (GameObject* target = targetGO.Get()) target->SetActive(true);
}

void ActivateDisactivateBtn::DisactivateGO_Native() {
    if (GameObject* target = targetGO.Get()) target->SetActive(false);
}

}  // namespace dunk
