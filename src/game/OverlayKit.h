#pragma once
// Builders for the overlay widgets the scenes and the advert cards share — placed objects, sprites, labels,
// buttons bound to operations — and the game's overlay colours and depths, so every screen looks alike.
#include <initializer_list>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/OverlayCanvas.h"

namespace dunk {

class Engine;
class GameObject;

// The two objects of a localized label, one per label family.
struct LabelPair {
    GameObject* latin = nullptr;
    GameObject* cirilic = nullptr;
};

class OverlayKit {
public:
    // Drawing order: play overlay (buttons, slider, countdown, the labels a basket brings), the bonus
    // panel and the tutorial, the veil that dims the play under a panel, panels, panel contents, fade
    // screens on top of everything.
    static constexpr int kHudDepth = 10;
    static constexpr int kPlayLabelDepth = 30;
    static constexpr int kVeilDepth = 49;
    static constexpr int kPanelDepth = 50;
    static constexpr int kPanelContentDepth = 52;
    static constexpr int kFadeDepth = 100;

    // Opaque: a panel covers whatever the play left under it.
    static constexpr Color kPanelColor{0.07f, 0.09f, 0.16f, 1.0f};
    static constexpr Color kVeilColor{0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr Color kButtonColor{0.96f, 0.47f, 0.12f, 1.0f};
    static constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kCaptionColor{0.75f, 0.8f, 0.9f, 1.0f};
    // Larger than the canvas part of any screen from 4:3 to 20:9, either way up: a backdrop or veil this
    // size leaves no bars on a letterboxed screen.
    static constexpr Vec2 kCoverSize{4.0f * OverlayCanvas::kWidth, 4.0f * OverlayCanvas::kHeight};

    // An empty overlay object at `position` (overlay units) under `parent`.
    static GameObject& Place(Engine& engine, const char* name, GameObject* parent, Vec2 position);
    static GameObject& MakeSprite(Engine& engine, const char* name, GameObject* parent, Vec2 position, Vec2 size,
                                  Color color, int depth, const char* image = "");
    static GameObject& MakeLabel(Engine& engine, const char* name, GameObject* parent, Vec2 position,
                                 const std::string& text, float fontSize, Color color, int depth, float width = 600.0f);
    // A localized label: "<name>Latin", shown, and "<name>Cirilic", hidden, alike but for their texts.
    static LabelPair MakeLabelPair(Engine& engine, const char* name, GameObject* parent, Vec2 position,
                                   const std::string& latinText, const std::string& cirilicText, float fontSize,
                                   Color color, int depth, float width = 600.0f);
    // The localized caption pair of a button made with an empty caption: "<button name>CaptionLatin" and
    // "...CaptionCirilic", sized as MakeButton sizes its caption.
    static LabelPair MakeCaptionPair(Engine& engine, GameObject& button, const std::string& latinText,
                                     const std::string& cirilicText);
    static constexpr Color kOutlineColor{0.02f, 0.03f, 0.08f, 0.9f};
    // Gives a label a dark outline `width` overlay units wide, for text over the play or the crowd.
    static void Outline(GameObject& label, float width);
    // A dark veil over the whole screen under `panel`, shown and hidden with it: the play around the panel
    // recedes.
    static GameObject& AddVeil(Engine& engine, GameObject& panel);
    // Keeps `object` as far from the screen edges `edge` points to (-1, 0, 1 per axis) as it is placed
    // from the canvas's, on every screen shape (a corner button stays in the corner).
    static void AnchorToScreen(GameObject& object, Vec2 edge);
    // A button: a sprite with a hit area, a caption on it, and the operations it runs on `target`.
    static GameObject& MakeButton(Engine& engine, const char* name, GameObject* parent, Vec2 position, Vec2 size,
                                  const char* caption, int depth, GameObject& target,
                                  std::initializer_list<const char*> ops, const char* image = "wide_button",
                                  Color color = kButtonColor);
};

}  // namespace dunk
