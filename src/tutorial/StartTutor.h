#pragma once
// The first-shot tutorial's switch, on "GameController". The start sequence raises `startShowTutor` 0.8 s
// after each level clock starts; at the next physics step the stored "TutorAvailability" decides: while it
// is absent or 1 the overlay and its close area are shown and the game stands still (time scale 0) until
// StopTutorial, which hides both, stores 0 and lets time run again. Each request is one check.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class StartTutor : public ComponentOf<StartTutor> {
public:
    Handle<GameObject> tutorGO;          // scene: the overlay, shown and hidden through the overlay toolkit
    Handle<GameObject> tutorColliderGO;  // scene: the close area (carries StopTutorBtb), switched plainly
    bool isTutorAvailable = false;       // the last answer of CheckTutorAvailability
    bool startShowTutor = false;         // request to show the tutorial

    void Start() override;
    void FixedUpdate() override { StartTutorial(); }

    void StartTutorial();
    void StopTutorial();
    // True while the stored key is absent or holds 1.
    bool CheckTutorAvailability() const;

    static constexpr OperationEntry<StartTutor> kOperations[] = {
        {"StopTutorial", &StartTutor::StopTutorial},
    };
    static void Describe(TypeBuilder<StartTutor>& t) { t.Name("StartTutor"); }
};

}  // namespace dunk
