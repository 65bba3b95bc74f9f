#pragma once
// An overlay element: a rectangle of width × height overlay units centred on its object (720×1280 canvas,
// origin at the centre, y up), with a colour and a depth (higher draws on top). Labels and sprites are widgets.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dunk {

class Widget : public ComponentOf<Widget> {
public:
    float width = 100.0f;
    float height = 100.0f;
    Color color = Colors::kWhite;
    int depth = 0;
};

}  // namespace dunk
