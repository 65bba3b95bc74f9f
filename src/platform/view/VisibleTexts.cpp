/*
 * Walks the live components once and calls `visit` for each label or 3D text that passes the
 * tests, with references to the object and string; copy the text to keep it.
 */
#include "platform/view/VisibleTexts.h"

#include "platform/Engine.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/Label.h"

namespace dunk {

namespace {
// Has to match `Shown` in the scene renderer, or this list drifts from what is drawn.
bool ShownNow(const Component& c) { return c.ActiveAndEnabled() && !c.Object().DestroyPending(); }
}  // namespace

void ForEachVisibleText(const Engine& engine,
                        const std::function<void(const GameObject& object, const std::string& text, TextKind kind)>& visit) {
    for (const Component* c : engine.LiveComponents()) {
        if (const auto* label = ComponentCast<Label>(c)) {
            if (ShownNow(*label) && !label->text.empty() && label->color.a > 0.0f) visit(c->Object(), label->text, TextKind::Overlay);
        } else if (const auto* text = ComponentCast<Text3D>(c)) {
            if (ShownNow(*text) && !text->text.empty() && text->color.a > 0.0f) visit(c->Object(), text->text, TextKind::World);
        }
    }
}

}  // namespace dunk
