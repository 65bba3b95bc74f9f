#pragma once
// An overlay button: a press and a release over its hit area run its bindings. While held it looks pressed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Binding.h"

namespace dunk {

class Button : public ComponentOf<Button> {
public:
    std::vector<Binding> onClick;

    bool Pressed() const { return pressed_; }
    void Click();  // what a press and release do

    void OnPointerPress() override { pressed_ = true; }
    void OnPointerRelease() override;
    void OnDisabled() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace dunk
