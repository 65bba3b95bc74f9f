#pragma once
// An overlay image: a texture of the asset library (by name) tinted by the widget's colour; an empty
// name draws a plain rectangle.
#include <string>

#include "platform/ui/Widget.h"

namespace dunk {

class Sprite : public ComponentOf<Sprite, Widget> {
public:
    std::string image;
};

}  // namespace dunk
