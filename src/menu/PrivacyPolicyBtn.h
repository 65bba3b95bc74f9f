#pragma once
// The menu's privacy-policy button: opens the privacy-policy address at once.
#include "platform/core/Component.h"

namespace dunk {

class PrivacyPolicyBtn : public ComponentOf<PrivacyPolicyBtn> {
public:
    void GoToPolicyPage();  // bound to the button

    static constexpr OperationEntry<PrivacyPolicyBtn> kOperations[] = {
        {"GoToPolicyPage", &PrivacyPolicyBtn::GoToPolicyPage},
    };
    static void Describe(TypeBuilder<PrivacyPolicyBtn>& t) { t.Name("PrivacyPolicyBtn"); }
};

}  // namespace dunk
