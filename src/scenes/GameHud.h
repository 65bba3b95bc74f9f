#pragma once
// The overlay of the two game scenes (720×1280 canvas, origin at the centre, y up): pause and sound
// buttons, the power-slider panel, READY and GO, the two fade screens of the intro, the pause panel, the
// result panel and the win panel. Every button is bound to its operation on "GuiController", the overlay
// root that carries Buttons; the fade screens report their ends to the intro on `controller`. Panels,
// READY, GO and the second fade screen start hidden. Captions carry English text until localization
// fills them.
#include "platform/core/Math.h"

namespace dunk {

class Engine;
class GameObject;
class Label;

struct HudObjects {
    GameObject* root = nullptr;  // "GuiController", carries Buttons
    GameObject* pauseBtn = nullptr;
    GameObject* soundBtn = nullptr;
    GameObject* soundOnIcon = nullptr;
    GameObject* soundOffIcon = nullptr;
    GameObject* forceScalePanel = nullptr;  // the power slider's panel
    GameObject* sliderMask = nullptr;       // the slider's bar in it: a widget that grows up from the bottom
    GameObject* readyText = nullptr;
    GameObject* goText = nullptr;
    GameObject* fadeScreen1 = nullptr;  // carries FadeScreenScript
    GameObject* fadeScreen2 = nullptr;
    GameObject* pauseMenu = nullptr;
    GameObject* nextLvlPanel = nullptr;
    GameObject* heading = nullptr;
    GameObject* nextTarget = nullptr;
    GameObject* youScore = nullptr;
    GameObject* highScore = nullptr;
    GameObject* ratio = nullptr;
    GameObject* nextLvlBtn = nullptr;
    GameObject* playAgainBtn = nullptr;
    GameObject* youWinPanel = nullptr;
    Label* yourScoreLabel = nullptr;
};

HudObjects BuildGameHud(Engine& engine, GameObject& controller);

}  // namespace dunk
