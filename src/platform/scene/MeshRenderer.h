#pragma once
// Draws a mesh of the asset library at its object's transform. Mesh and texture are asset names.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Drawable.h"

namespace dunk {

class MeshRenderer : public ComponentOf<MeshRenderer, Drawable> {
public:
    std::string mesh;
    std::string texture;  // empty: plain colour
    Color color = Colors::kWhite;
    bool castsShadow = false;    // a soft round shadow on the shadow-receiving surface below it
    bool receivesShadow = false;  // this mesh's object is the floor that shadows fall on (its local y = 0 plane)
    bool lit = true;              // false: drawn in its colour and texture as they are (glows, effects)
    bool additive = false;        // adds light to what is behind it instead of covering it (glows)
    Vec3 wave{0.0f};
    // Never moves or changes while shown (the court, the hall): its picture may be kept between frames.
    bool still = false;  // sway of the vertices below the origin (see MeshInstance::wave); a component animates it
};

}  // namespace dunk
