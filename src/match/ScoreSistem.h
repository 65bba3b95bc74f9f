#pragma once
// The score of the game in progress, over all its levels (never reset between levels), and the basket-streak
// flag. Every frame it writes the score into the 3D text of `score3Dtext`.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class ScoreSistem : public ComponentOf<ScoreSistem> {
public:
    int32_t curScore = 0;
    int32_t multipl = 0;  // 1 if the last ball that reached "MultiplierTrigger" had scored, else 0
    Handle<GameObject> score3Dtext;  // set in the scene; carries a Text3D

    void Update() override;

    static void Describe(TypeBuilder<ScoreSistem>& t) { t.Name("ScoreSistem"); }
};

}  // namespace dunk
