#pragma once
// The pause flag of a game scene: true while play is suspended, that is while the pause panel is open or a
// level result panel is shown. Aiming, throwing and the power slider read it.
#include "platform/core/Component.h"

namespace dunk {

class PauseController : public ComponentOf<PauseController> {
public:
    bool pauseOn = false;

    static void Describe(TypeBuilder<PauseController>& t) { t.Name("PauseController"); }
};

}  // namespace dunk
