/*
 * Copies the current score into the 3D text every frame, so code that changes curScore need not
 * touch the text.
 */
#include "match/ScoreSistem.h"

#include "match/DecimalText.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Text3D.h"

namespace dunk {

void ScoreSistem::Update() {
    GameObject* target = score3Dtext.Get();
    if (target == nullptr) return;
    if (Text3D* text = target->GetComponent<Text3D>()) WriteDecimal(text->text, curScore);
}

}  // namespace dunk
