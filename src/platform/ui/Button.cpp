#include "platform/ui/Button.h"

#include "platform/core/Input.h"
#include "platform/ui/Ui.h"

namespace dunk {

void Button::Click() { RunBindings(onClick, Host()); }

void Button::OnPointerRelease() {
    const bool wasPressed = pressed_;
    pressed_ = false;
    // Only a press that started on the button and ends on it is a click: one that slid off, or one that
    // started elsewhere and slid on, is not.
    if (wasPressed && Service<Ui>().HitTest(Service<Input>().ReleasePosition()) == &Object()) Click();
}

}  // namespace dunk
