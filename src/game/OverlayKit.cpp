/*
 * Builds overlay widgets in layers: Place creates the object, MakeSprite and MakeLabel each add
 * one visible component to it, and the buttons, veils and label pairs are put together from those
 * two. Callers choose the depths, except that a veil has a fixed one and a button's caption goes
 * one above its sprite.
 */
#include "game/OverlayKit.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenAnchor.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Ui.h"

namespace dunk {

namespace {
// A caption fills this much of its button's width and height, so shrunk text keeps a margin.
constexpr float kCaptionWidth = 0.86f;
// Font size as a share of the button's height: a button 100 units high gets a 45-unit caption.
constexpr float kCaptionFont = 0.45f;
}  // namespace

GameObject& OverlayKit::Place(Engine& engine, const char* name, GameObject* parent, Vec2 position) {
    GameObject& object = engine.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(Vec3(position, 0.0f));
    return object;
}

void OverlayKit::AnchorToScreen(GameObject& object, Vec2 edge) {
    ScreenAnchor& anchor = object.AddComponent<ScreenAnchor>();
    anchor.edge = edge;
    // Copied from the local position at this moment, so the object must already stand at its
    // canvas position when this is called.
    anchor.placed = Vec2(object.GetTransform().LocalPosition());
}

void OverlayKit::Outline(GameObject& label, float width) {
    if (Label* text = label.GetComponent<Label>()) {
        text->outlineColor = kOutlineColor;
        text->outlineWidth = width;
    }
}

GameObject& OverlayKit::AddVeil(Engine& engine, GameObject& panel) {
    // Being a child of the panel ties its visibility to the panel's, while its depth of 49 still
    // puts it behind a panel at 50 and in front of the play labels at 30.
    return MakeSprite(engine, (panel.Name() + "Veil").c_str(), &panel, Vec2(0.0f), kCoverSize, kVeilColor,
                      kVeilDepth);
}

GameObject& OverlayKit::MakeSprite(Engine& engine, const char* name, GameObject* parent, Vec2 position, Vec2 size,
                                   Color color, int depth, const char* image) {
    GameObject& object = Place(engine, name, parent, position);
    Sprite& sprite = object.AddComponent<Sprite>();
    sprite.width = size.x;
    sprite.height = size.y;
    sprite.color = color;
    sprite.depth = depth;
    sprite.image = image;
    return object;
}

GameObject& OverlayKit::MakeLabel(Engine& engine, const char* name, GameObject* parent, Vec2 position,
                                  const std::string& text, float fontSize, Color color, int depth, float width) {
    GameObject& object = Place(engine, name, parent, position);
    Label& label = object.AddComponent<Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.depth = depth;
    label.width = width;
    // The box is 1.4 times the font size: 63 units high for a 45-unit font.
    label.height = fontSize * 1.4f;
    return object;
}

GameObject& OverlayKit::MakeButton(Engine& engine, const char* name, GameObject* parent, Vec2 position, Vec2 size,
                                   const char* caption, int depth, GameObject& target,
                                   std::initializer_list<const char*> ops, const char* image, Color color) {
    GameObject& object = MakeSprite(engine, name, parent, position, size, color, depth, image);
    object.AddComponent<HitArea>();
    Button& button = object.AddComponent<Button>();
    // The bindings are stored in the order the operations are given, all on the same target.
    for (const char* op : ops) button.onClick.push_back({target, op});
    // An empty caption makes no label, which leaves room for MakeCaptionPair to add a localized
    // one. A null caption is not allowed, as its first character is read here.
    if (caption[0] != '\0') {
        MakeLabel(engine, (std::string(name) + "Caption").c_str(), &object, Vec2(0.0f), caption,
                  size.y * kCaptionFont, kTextColor, depth + 1, size.x * kCaptionWidth);
    }
    return object;
}

LabelPair OverlayKit::MakeLabelPair(Engine& engine, const char* name, GameObject* parent, Vec2 position,
                                     const std::string& latinText, const std::string& cirilicText, float fontSize,
                                     Color color, int depth, float width) {
    LabelPair pair;
    pair.latin = &MakeLabel(engine, (std::string(name) + "Latin").c_str(), parent, position, latinText, fontSize, color,
                            depth, width);
    pair.cirilic = &MakeLabel(engine, (std::string(name) + "Cirilic").c_str(), parent, position, cirilicText, fontSize,
                              color, depth, width);
    // Both labels share one position, so with both active their texts would overlap; code that
    // switches the label family has to hide one when it shows the other.
    pair.cirilic->SetActive(false);
    return pair;
}

LabelPair OverlayKit::MakeCaptionPair(Engine& engine, GameObject& button, const std::string& latinText,
                                      const std::string& cirilicText) {
    const Sprite* sprite = button.GetComponent<Sprite>();
    // Without a Sprite the button counts as 400 by 100 units, which gives a 45-unit font, a width
    // of 344 and a depth of 53.
    const Vec2 size = sprite != nullptr ? Vec2(sprite->width, sprite->height) : Vec2(400.0f, 100.0f);
    const int depth = sprite != nullptr ? sprite->depth + 1 : kPanelContentDepth + 1;
    return MakeLabelPair(engine, (button.Name() + "Caption").c_str(), &button, Vec2(0.0f), latinText, cirilicText,
                         size.y * kCaptionFont, kTextColor, depth, size.x * kCaptionWidth);
}

}  // namespace dunk
