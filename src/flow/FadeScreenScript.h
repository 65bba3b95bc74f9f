#pragma once
// On the first fade screen of the intro: shows the fade screen that follows when the scene's binding at
// the end of this screen asks for it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class FadeScreenScript : public ComponentOf<FadeScreenScript> {
public:
    Handle<GameObject> Screen2;  // scene: the fade screen that follows

    void StartScreen2();

    static constexpr OperationEntry<FadeScreenScript> kOperations[] = {
        {"StartScreen2", &FadeScreenScript::StartScreen2},
    };
    static void Describe(TypeBuilder<FadeScreenScript>& t) { t.Name("FadeScreenScript"); }
};

}  // namespace dunk
