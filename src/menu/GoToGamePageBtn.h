#pragma once
// The more-games panel's button for one other game of ours: opens its store page (the other-game address)
// at once.
#include "platform/core/Component.h"

namespace dunk {

class GoToGamePageBtn : public ComponentOf<GoToGamePageBtn> {
public:
    void GoToGamePage();  // bound to the button

    static constexpr OperationEntry<GoToGamePageBtn> kOperations[] = {
        {"GoToGamePage", &GoToGamePageBtn::GoToGamePage},
    };
    static void Describe(TypeBuilder<GoToGamePageBtn>& t) { t.Name("GoToGamePageBtn"); }
};

}  // namespace dunk
