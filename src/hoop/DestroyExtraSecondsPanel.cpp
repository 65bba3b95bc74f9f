/*
 * Hands the label's whole object, not just this component, to the overlay toolkit for removal.
 */
#include "hoop/DestroyExtraSecondsPanel.h"

#include "platform/Engine.h"
#include "platform/ui/Ui.h"

namespace dunk {

void DestroyExtraSecondsPanel::Destroy() { GetEngine().GetUi().DestroyObject(Object()); }

}  // namespace dunk
