#pragma once
// On short-lived overlay labels (the added-seconds label of a basket in a bonus period): removes its
// object through the overlay toolkit 1.5 s of game time after it starts.
#include "platform/core/Component.h"

namespace dunk {

class DestroyExtraSecondsPanel : public ComponentOf<DestroyExtraSecondsPanel> {
public:
    static constexpr float kLifetime = 1.5f;  // seconds of game time

    void Start() override { Schedule("Destroy", kLifetime); }
    void Destroy();

    static constexpr OperationEntry<DestroyExtraSecondsPanel> kOperations[] = {
        {"Destroy", &DestroyExtraSecondsPanel::Destroy},
    };
    static void Describe(TypeBuilder<DestroyExtraSecondsPanel>& t) { t.Name("DestroyExtraSecondsPanel"); }
};

}  // namespace dunk
