#pragma once
// Overlay text, UTF-8, drawn in the widget's colour at fontSize overlay units, centred in its rectangle;
// a text too wide or too tall for the rectangle is drawn at the largest size that fits it.
// A shadow colour with alpha above 0 draws the text a second time under it, offset by shadowOffset overlay
// units, so light text stays readable over a light background. An outline colour with alpha above 0 draws
// it eight more times under it, outlineWidth overlay units out in every direction, so the text keeps its
// edge on any background (a busy crowd, the white board).
#include <string>

#include "platform/ui/Widget.h"

namespace dunk {

class Label : public ComponentOf<Label, Widget> {
public:
    std::string text;
    float fontSize = 48.0f;
    bool bold = true;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vec2 shadowOffset{3.0f, -3.0f};
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 3.0f;
    bool wrap = false;  // break lines at spaces to fit the widget's width (else only at '\n')
    // Above 0: the largest local scale the object is animated to (a pop, a pulse). The text is then
    // rasterised once, as at that scale, and its image drawn scaled to each frame's size, instead of a
    // new image for every size it passes through; below that scale it is filtered down, a little softer.
    float largestScale = 0.0f;
};

}  // namespace dunk
