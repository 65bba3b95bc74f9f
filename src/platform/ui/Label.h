#pragma once
// Overlay text, UTF-8, drawn in the widget's colour at fontSize overlay units, centred in its rectangle.
#include <string>

#include "platform/ui/Widget.h"

namespace dunk {

class Label : public ComponentOf<Label, Widget> {
public:
    std::string text;
    float fontSize = 48.0f;
    bool bold = true;
};

}  // namespace dunk
