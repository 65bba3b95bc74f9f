/*
 * Shows or hides the target through the overlay UI, resolving its handle on each call.
 */
#include "menu/SetActivePanel.h"

#include "platform/Engine.h"
#include "platform/ui/Ui.h"

namespace dunk {

void SetActivePanel::Activate() { GetEngine().GetUi().Show(target.Get()); }
void SetActivePanel::Deactivate() { GetEngine().GetUi().Hide(target.Get()); }

}  // namespace dunk
