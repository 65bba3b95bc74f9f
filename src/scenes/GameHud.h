#pragma once
// The overlay of the two game scenes (720×1280 canvas, origin at the centre, y up): pause and sound
// buttons, the power-slider panel, READY and GO, the two fade screens of the intro, the pause panel, the
// result panel and the win panel. Every button is bound to its operation on "GuiController", the overlay
// root that carries Buttons; the fade screens report their ends to the intro on `controller`. Panels,
// READY, GO and the second fade screen start hidden. The fixed texts are localized labels, a Latin and a
// Cyrillic object each: the Latin ones shown with English text, the Cyrillic ones hidden with Russian text,
// until GameLocalization shows the player's family and writes its texts.
#include <array>

#include "game/OverlayKit.h"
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
    GameObject* readyText = nullptr;        // holder of the two READY labels, shown by the countdown
    GameObject* fadeScreen1 = nullptr;  // carries FadeScreenScript
    GameObject* fadeScreen2 = nullptr;
    GameObject* pauseMenu = nullptr;
    GameObject* nextLvlPanel = nullptr;
    GameObject* nextTarget = nullptr;
    GameObject* youScore = nullptr;
    GameObject* highScore = nullptr;
    GameObject* ratio = nullptr;
    GameObject* nextLvlBtn = nullptr;
    GameObject* playAgainBtn = nullptr;
    GameObject* youWinPanel = nullptr;
    Label* yourScoreLabel = nullptr;
    // GameLocalization's fifteen rows, in its order: the GO pair is row 5 (index 4), the level headline,
    // which the judgement writes, row 7 (index 6).
    std::array<LabelPair, 15> localized;
};

HudObjects BuildGameHud(Engine& engine, GameObject& controller);

}  // namespace dunk
