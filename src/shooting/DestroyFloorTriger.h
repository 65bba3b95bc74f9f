#pragma once
// On a solid collider of the court (the gutter that spent balls roll into): destroys every ball that hits
// it, at the end of the frame. Anything else that hits it stays.
#include "platform/core/Component.h"

namespace dunk {

class DestroyFloorTriger : public ComponentOf<DestroyFloorTriger> {
public:
    void OnContact(GameObject& other) override;

    static void Describe(TypeBuilder<DestroyFloorTriger>& t) { t.Name("DestroyFloorTriger"); }
};

}  // namespace dunk
