#include "platform/ui/Button.h"

#include "platform/Engine.h"
#include "platform/ui/Ui.h"

namespace dunk {

void Button::Click() { RunBindings(onClick, GetEngine()); }

void Button::OnPointerRelease() {
    const bool wasPressed = pressed_;
    pressed_ = false;
    // Only a press that started on the button and ends on it is a click: one that slid off, or one that
    // started elsewhere and slid on, is not.
    if (wasPressed && GetEngine().GetUi().HitTest(GetEngine().GetInput().ReleasePosition()) == &Object()) Click();
}

}  // namespace dunk
