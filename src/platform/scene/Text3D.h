#pragma once
// UTF-8 text drawn in the world, in its object's x/y plane, readable from the game camera (facing -z).
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Drawable.h"

namespace dunk {

class Text3D : public ComponentOf<Text3D, Drawable> {
public:
    std::string text;
    float lineHeight = 0.2f;  // world units
    Color color = Colors::kWhite;
    bool bold = true;
};

}  // namespace dunk
