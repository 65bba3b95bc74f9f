/*
 * Builds overlay widgets in layers: Place creates a named object under a parent, MakeSprite and
 * MakeLabel each add one drawable to it, and MakeButton puts a hit area, click handlers and an
 * optional caption on a sprite. The returned reference lets callers nest or adjust the result.
 */
#include "scenes/OverlayKit.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace dunk {

GameObject& OverlayKit::Place(Engine& engine, const char* name, GameObject* parent, Vec2 position) {
    GameObject& object = engine.CreateObject(name, parent);
    // Relative to the parent; z stays 0, as stacking is set by each widget's depth.
    object.GetTransform().SetLocalPosition(Vec3(position, 0.0f));
    return object;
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
    // Taller than the font size to leave room around the text: size 50 gives a box 70 high.
    label.height = fontSize * 1.4f;
    return object;
}

GameObject& OverlayKit::MakeButton(Engine& engine, const char* name, GameObject* parent, Vec2 position, Vec2 size,
                                   const char* caption, int depth, GameObject& target,
                                   std::initializer_list<const char*> ops, const char* image) {
    GameObject& object = MakeSprite(engine, name, parent, position, size, kButtonColor, depth, image);
    object.AddComponent<HitArea>();
    Button& button = object.AddComponent<Button>();
    // Handlers are stored in list order, all aimed at the same target by operation name.
    for (const char* op : ops) button.onClick.push_back({target, op});
    // An empty caption adds no label; null is not allowed, since the first character is read.
    if (caption[0] != '\0') {
        // One depth above the button's sprite; a button 100 high gets font size 45 and a label 63
        // high.
        MakeLabel(engine, (std::string(name) + "Caption").c_str(), &object, Vec2(0.0f), caption, size.y * 0.45f,
                  kTextColor, depth + 1, size.x);
    }
    return object;
}

}  // namespace dunk
