#pragma once
// The tutorial's close area (an object with a hit area): a press on it that is also released over it asks
// "GameController" to run "StopTutorial". A press released elsewhere does nothing.
#include "platform/core/Component.h"

namespace dunk {

class StopTutorBtb : public ComponentOf<StopTutorBtb> {
public:
    bool isBtnOver = false;  // the pointer is over the close area

    void OnPointerEnter() override { isBtnOver = true; }
    void OnPointerLeave() override { isBtnOver = false; }
    void OnPointerRelease() override;

    static void Describe(TypeBuilder<StopTutorBtb>& t) { t.Name("StopTutorBtb"); }
};

}  // namespace dunk
