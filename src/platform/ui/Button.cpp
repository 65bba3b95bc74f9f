#include "platform/ui/Button.h"

#include "platform/Engine.h"
#include "platform/ui/Ui.h"

namespace dunk {

void Button::Click() { RunBindings(onClick, GetEngine()); }

void Button::OnPointerRelease() {
    const bool wasPressed = pressed_;
    pressed_ = false;
    // A release that slid off the button is no click.
    if (wasPressed && GetEngine().GetUi().HitTest(GetEngine().GetInput().PointerPosition()) == &Object()) Click();
}

}  // namespace dunk
