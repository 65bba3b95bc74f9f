/*
 * Draws the panel times up front and leaves the rest to delayed calls. InstExtraTimePanel runs
 * once for each time drawn and looks at the anchor and template only then.
 */
#include "hoop/ExtraTimeCreator.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Ui.h"

namespace dunk {

void ExtraTimeCreator::SetPeriodNumbers() {
    Engine& engine = GetEngine();
    Random& random = engine.GetRandom();
    // The upper end is left out for whole numbers, so this draws 1 or 2.
    if (random.Range(1, 3) == 2) {
        // The 3 s between the two ranges matches the length of a period (3.0 to 6.0 s into a
        // panel): a first panel at 22.5 s closes its period at 28.5 s, when a second one at 25.5 s
        // would just open its own.
        const float first = random.Range(kFirstFrom, kFirstTo);
        const float second = random.Range(kSecondFrom, kSecondTo);
        Schedule("InstExtraTimePanel", first);
        Schedule("InstExtraTimePanel", second);
        engine.GetLog().Info("second choise");
    } else {
        Schedule("InstExtraTimePanel", random.Range(kOneFrom, kOneTo));
        engine.GetLog().Info("first choise");
    }
}

void ExtraTimeCreator::InstExtraTimePanel() {
    GameObject* anchor = centerAnchor.Get();
    if (anchor == nullptr || !extraTimePanelPrefab) {
        GetEngine().GetLog().Error("ExtraTimeCreator: no centre anchor or no panel template; no bonus period");
        return;
    }
    GetEngine().GetUi().AddChild(*anchor, *extraTimePanelPrefab);
}

}  // namespace dunk
