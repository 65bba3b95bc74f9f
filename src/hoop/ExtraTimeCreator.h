#pragma once
// Opens the bonus periods of one level: SetPeriodNumbers draws when the extra-time panels appear and
// schedules their creation; each panel (ExtraTimeController) then runs its own period. Once per level,
// when its 40-second clock starts: the game scene binds SetPeriodNumbers to the start sequence's
// "clock started" bindings (StartGame::onClockStarted). One panel appears 22.5–35 s after the call, or
// two, at 12.5–22.5 s and 25.5–35 s, drawn from the engine's seeded random numbers (so `--seed` repeats a
// run). Pending creations wait while the time scale is 0 and are dropped only with the scene.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace dunk {

class ExtraTimeCreator : public ComponentOf<ExtraTimeCreator> {
public:
    // Panel times, seconds of game time after SetPeriodNumbers (both ends possible).
    static constexpr float kOneFrom = 22.5f, kOneTo = 35.0f;
    static constexpr float kFirstFrom = 12.5f, kFirstTo = 22.5f;
    static constexpr float kSecondFrom = 25.5f, kSecondTo = 35.0f;

    Handle<GameObject> centerAnchor;   // set in the scene: the overlay anchor the panels go under
    TemplateRef extraTimePanelPrefab;  // set in the scene: carries ExtraTimeController

    void SetPeriodNumbers();
    void InstExtraTimePanel();

    static constexpr OperationEntry<ExtraTimeCreator> kOperations[] = {
        {"SetPeriodNumbers", &ExtraTimeCreator::SetPeriodNumbers},
        {"InstExtraTimePanel", &ExtraTimeCreator::InstExtraTimePanel},
    };
    static void Describe(TypeBuilder<ExtraTimeCreator>& t) { t.Name("ExtraTimeCreator"); }
};

}  // namespace dunk
