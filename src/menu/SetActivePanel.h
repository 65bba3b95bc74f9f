#pragma once
// A button that opens or closes a panel of the menu through the overlay toolkit. No target: nothing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class SetActivePanel : public ComponentOf<SetActivePanel> {
public:
    Handle<GameObject> target;  // set in the scene

    // Bound to buttons.
    void Activate();
    void Deactivate();

    static constexpr OperationEntry<SetActivePanel> kOperations[] = {
        {"Activate", &SetActivePanel::Activate},
        {"Deactivate", &SetActivePanel::Deactivate},
    };
    static void Describe(TypeBuilder<SetActivePanel>& t) { t.Name("SetActivePanel"); }
};

}  // namespace dunk
