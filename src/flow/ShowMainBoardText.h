#pragma once
// The level board's relay, on "GameController": whenever `startInst` is set it creates the next board text
// at `bornPos` (world units, no rotation), the level text when `showText1` is true, else the target text,
// and clears the flag. Each board text (MainBoard3Dtext) hands over to the other kind when it leaves by
// flipping `showText1` and setting `startInst` again, so the two kinds take turns for as long as the scene
// lasts; the level text comes first.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace dunk {

class ShowMainBoardText : public ComponentOf<ShowMainBoardText> {
public:
    bool showText1 = true;                  // next: true the level text, false the target text
    bool startInst = true;                  // a board text is to be created
    Vec3 bornPos{0.0f, 1.35f, 0.908f};      // world position of new board texts
    TemplateRef text1prefab;                // scene: "MainBoard3Dtext1", the level text
    TemplateRef text2prefab;                // scene: "MainBoard3Dtext2", the target text

    void Update() override;

    static void Describe(TypeBuilder<ShowMainBoardText>& t) { t.Name("ShowMainBoardText"); }
};

}  // namespace dunk
