#pragma once
// The loading scene's one job: open the main menu 2.5 seconds of game time after it starts.
#include "platform/core/Component.h"

namespace dunk {

class LoadMainMenu : public ComponentOf<LoadMainMenu> {
public:
    static constexpr float kWaitSeconds = 2.5f;

    void Start() override { StartSequence(Loading()); }

private:
    Sequence Loading();
};

}  // namespace dunk
