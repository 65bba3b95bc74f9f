/*
 * Shows and ends the tutorial according to a stored integer record. StartTutorial, run at each
 * physics step, acts only on a raised startShowTutor; StopTutorial, which can be requested by
 * name, reverses its effects and stores 0, so the next check answers false unless 1 is stored
 * again.
 */
#include "tutorial/StartTutor.h"

#include "match/Records.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/ui/Ui.h"

namespace dunk {

void StartTutor::Start() {
    isTutorAvailable = CheckTutorAvailability();
    startShowTutor = false;
}

bool StartTutor::CheckTutorAvailability() const {
    const Settings& settings = GetEngine().GetSettings();
    // A float or anything else that is not a whole number counts as absent, as for every record.
    if (!Records::HasInt(settings, Records::kTutorAvailability)) return true;
    return Records::Read(settings, Records::kTutorAvailability) == 1;
}

void StartTutor::StartTutorial() {
    if (!startShowTutor) return;
    Engine& engine = GetEngine();
    // Read afresh, since the record may have changed since Start.
    isTutorAvailable = CheckTutorAvailability();
    if (isTutorAvailable) {
        engine.GetUi().Show(tutorGO.Get());
        if (GameObject* area = tutorColliderGO.Get()) area->SetActive(true);
        engine.GetTime().SetTimeScale(0.0f);
    }
    // Cleared even when the tutorial was not shown, so a refused request is not checked again at
    // every step.
    startShowTutor = false;
}

void StartTutor::StopTutorial() {
    Engine& engine = GetEngine();
    engine.GetUi().Hide(tutorGO.Get());
    if (GameObject* area = tutorColliderGO.Get()) area->SetActive(false);
    engine.GetSettings().SetInt(Records::kTutorAvailability, 0);
    engine.GetTime().SetTimeScale(1.0f);
}

}  // namespace dunk
