/*
 * Shows the next fade screen through the engine's Ui on request.
 */
#include "flow/FadeScreenScript.h"

#include "platform/Engine.h"
#include "platform/ui/Ui.h"

namespace dunk {

void FadeScreenScript::StartScreen2() { GetEngine().GetUi().Show(Screen2.Get()); }

}  // namespace dunk
