#pragma once
// An overlay element: a rectangle of width × height overlay units on its object (720×1280 canvas, origin at
// the centre, y up), with a colour and a depth (higher draws on top). Labels and sprites are widgets.
// `pivot` is the point of the rectangle that sits on the object, as fractions of its size: (0.5, 0.5) the
// centre, (0.5, 0) the middle of the bottom edge (a bar that grows upwards as its height grows).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dunk {

class Widget : public ComponentOf<Widget> {
public:
    float width = 100.0f;
    float height = 100.0f;
    Color color = Colors::kWhite;
    int depth = 0;
    Vec2 pivot{0.5f, 0.5f};
};

}  // namespace dunk
