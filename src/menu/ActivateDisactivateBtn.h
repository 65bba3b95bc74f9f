#pragma once
// A button that shows or hides one object: through the overlay toolkit (the _Widgets pair, which also
// refreshes the widgets below) or by the object's own active flag (the _Native pair). No target: nothing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class ActivateDisactivateBtn : public ComponentOf<ActivateDisactivateBtn> {
public:
    Handle<GameObject> targetGO;  // set in the scene

    // Bound to buttons.
    void ActivateGO_Widgets();
    void DisactivateGO_Widgets();
    void ActivateGO_Native();
    void DisactivateGO_Native();

    static constexpr OperationEntry<ActivateDisactivateBtn> kOperations[] = {
        {"ActivateGO_Widgets", &ActivateDisactivateBtn::ActivateGO_Widgets},
        {"DisactivateGO_Widgets", &ActivateDisactivateBtn::DisactivateGO_Widgets},
        {"ActivateGO_Native", &ActivateDisactivateBtn::ActivateGO_Native},
        {"DisactivateGO_Native", &ActivateDisactivateBtn::DisactivateGO_Native},
    };
    static void Describe(TypeBuilder<ActivateDisactivateBtn>& t) { t.Name("ActivateDisactivateBtn"); }
};

}  // namespace dunk
