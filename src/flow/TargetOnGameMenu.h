#pragma once
// The target display on the court: a 3D text that shows the judged target of the level (NextLvl's
// nextTargetTextPublic on "GameController"), the number alone. Every physics step it checks two clocks of
// physics time (seconds since the application started): every 4 s it blinks twice (off, on at 0.3 s,
// off at 0.6 s, on at 0.9 s of game time), and every 1.5 s it rewrites the number, so a target changed by
// the judgement shows within 1.5 s. While the time scale is 0 no physics step runs: it keeps the old number.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class NextLvl;
class Text3D;

class TargetOnGameMenu : public ComponentOf<TargetOnGameMenu> {
public:
    Handle<NextLvl> nextLvlScript;   // found at start
    Handle<Text3D> textMesh;         // found at start on its own object
    float delay = 4.0f;              // seconds between blinks
    float lastIterationTime = 4.0f;  // physics seconds: next blink
    float delay2 = 1.5f;             // seconds between rewrites
    float lastIterationTime2 = 0.0f; // physics seconds: next rewrite

    void Start() override;
    void FixedUpdate() override;
    void HideText();
    void ShowText();

    static constexpr OperationEntry<TargetOnGameMenu> kOperations[] = {
        {"HideText", &TargetOnGameMenu::HideText},
        {"ShowText", &TargetOnGameMenu::ShowText},
    };
    static void Describe(TypeBuilder<TargetOnGameMenu>& t) { t.Name("TargetOnGameMenu"); }
};

}  // namespace dunk
