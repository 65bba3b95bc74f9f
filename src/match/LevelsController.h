#pragma once
// The level being played in this game scene, counted from 1 (1–5 in the standard game, 1–12 in the spree game).
// Lives as long as the scene: every new game loads the scene afresh and starts again at 1. Raised by one
// when the player takes the next level; never lowered.
#include <cstdint>

#include "platform/core/Component.h"

namespace dunk {

class LevelsController : public ComponentOf<LevelsController> {
public:
    int32_t currentLevel = 1;

    static void Describe(TypeBuilder<LevelsController>& t) { t.Name("LevelsController"); }
};

}  // namespace dunk
