#pragma once
// The backboard's caption: once, at start, writes the mode's name into the 3D text on its own object —
// "VOROZE RIVURORARE" in the standard game and the main menu, "SPREE MODE GAME" in the spree mode; in any
// other scene the text is left as it is. With `twoLines` the name's words go on two lines, broken at the
// space that keeps the longer line shortest, for a board whose free room is narrow.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class Text3D;

class Text3DInBasketQuad : public ComponentOf<Text3DInBasketQuad> {
public:
    static constexpr const char* kStandardCaption = "VOROZE RIVURORARE";
    static constexpr const char* kSpreeCaption = "SPREE MODE GAME";

    Handle<Text3D> textMesh;  // found at start
    bool twoLines = false;

    // `name` broken onto two lines as `twoLines` breaks it; a name of one word stays as it is.
    static std::string TwoLines(const std::string& name);

    void Start() override;

    static void Describe(TypeBuilder<Text3DInBasketQuad>& t) { t.Name("Text3DInBasketQuad"); }
};

}  // namespace dunk
