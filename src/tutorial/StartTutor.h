#pragma once
// The first-shot tutorial's switch on "GameController". Only its request flag exists so far: the start
// sequence raises `startShowTutor` 0.8 s after each level clock starts. Showing the overlay (and stopping
// time while it is up), the availability check against "TutorAvailability" and StopTutorial are not built
// yet, so for now the request is raised and nothing answers it.
#include "platform/core/Component.h"

namespace dunk {

class StartTutor : public ComponentOf<StartTutor> {
public:
    bool startShowTutor = false;  // request to show the tutorial

    static void Describe(TypeBuilder<StartTutor>& t) { t.Name("StartTutor"); }
};

}  // namespace dunk
