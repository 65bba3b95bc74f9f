/*
 * Runs two independent timers from the physics step on one 3D text: one switches it off and on,
 * the other copies the judged number into it. Both compare against absolute due times, so in a
 * scene entered after 4 s of physics time the first blink comes on the first step.
 */
#include "flow/TargetOnGameMenu.h"

#include "match/DecimalText.h"
#include "match/NextLvl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/Text3D.h"

namespace dunk {

void TargetOnGameMenu::Start() {
    if (GameObject* controller = GetEngine().Find("GameController")) nextLvlScript = controller->GetComponent<NextLvl>();
    textMesh = GetComponent<Text3D>();
    if (!nextLvlScript || !textMesh) {
        GetEngine().GetLog().Error("TargetOnGameMenu: no NextLvl on \"GameController\" or no 3D text; the target is not shown");
    }
}

void TargetOnGameMenu::FixedUpdate() {
    const float now = static_cast<float>(GetEngine().GetTime().PhysicsSeconds());
    if (now > lastIterationTime) {
        HideText();
        Schedule("ShowText", 0.3f);
        Schedule("HideText", 0.6f);
        Schedule("ShowText", 0.9f);
        // The last switch of a round turns the text on at 0.9 s, well before the next round 4 s
        // later, so it stays visible in between.
        lastIterationTime = now + delay;
    }
    if (now > lastIterationTime2) {
        const NextLvl* judgement = nextLvlScript.Get();
        if (Text3D* text = textMesh.Get(); text != nullptr && judgement != nullptr) {
            WriteDecimal(text->text, judgement->nextTargetTextPublic);
        }
        lastIterationTime2 = now + delay2;
    }
}

void TargetOnGameMenu::HideText() {
    if (Text3D* text = textMesh.Get()) text->SetEnabled(false);
}

void TargetOnGameMenu::ShowText() {
    if (Text3D* text = textMesh.Get()) text->SetEnabled(true);
}

}  // namespace dunk
