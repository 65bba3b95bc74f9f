/*
 * Copies the engine's live components into a flat frame of draw items. Build empties the frame's
 * lists, then the world pass adds meshes and 3D texts, and the overlay pass adds rectangles,
 * images and texts. Both passes skip what is disabled or about to be destroyed, and both turn
 * names into ids through Resolve, which needs them registered beforehand. The same frame object is
 * refilled each time, so a reference from Build shows the newest contents, not a snapshot.
 */
#include "platform/view/SceneRenderer.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace dunk {

namespace {
glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

bool Shown(const Component& c) { return c.ActiveAndEnabled() && !c.Object().DestroyPending(); }
}  // namespace

void SceneRenderer::RegisterMesh(std::string name, MeshId id) { meshes_[std::move(name)] = id; }

void SceneRenderer::RegisterTexture(std::string name, TextureId id) { textures_[std::move(name)] = id; }

MeshId SceneRenderer::FindMesh(std::string_view name) const {
    auto found = meshes_.find(name);
    return found != meshes_.end() ? found->second : MeshId();
}

TextureId SceneRenderer::FindTexture(std::string_view name) const {
    auto found = textures_.find(name);
    return found != textures_.end() ? found->second : TextureId();
}

template <class Id>
Id SceneRenderer::Resolve(const NameMap<Id>& names, NameSet& reported, const std::string& name, const char* kind) {
    // An empty name means nothing was asked for, so it gives no id and no log line.
    if (name.empty()) return Id();
    auto found = names.find(name);
    if (found != names.end()) return found->second;
    // Reported once per name, so a scene full of copies does not flood the log.
    if (reported.find(name) == reported.end()) {
        // Mesh textures and sprite images share one set, so a name missing for both is logged
        // once, with the kind met first.
        reported.insert(name);
        log_.Error(std::string("No ") + kind + " named \"" + name + "\" in the asset library; drawn without it");
    }
    return Id();
}

const RenderFrame& SceneRenderer::Build(Engine& engine) {
    // Without this the last frame's items would stay in the lists, also when AddWorld returns
    // early.
    frame_.ClearLists();
    AddWorld(engine);
    AddOverlay(engine);
    return frame_;
}

void SceneRenderer::AddWorld(Engine& engine) {
    const Camera* camera = engine.RenderCamera();
    if (camera == nullptr) {
        // Nothing looks at the world: only the overlay shows, over black.
        frame_.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        frame_.camera = RenderCamera{};
        return;
    }
    frame_.clearColor = ToVec4(camera->background);
    frame_.camera.view = camera->ViewMatrix();
    frame_.camera.projection = camera->ProjectionMatrix();
    frame_.camera.position = camera->Object().GetTransform().Position();
    frame_.shadowPlanePoint = glm::vec3(0.0f);
    frame_.shadowPlaneNormal = glm::vec3(0.0f, 1.0f, 0.0f);
    bool shadowPlaneSet = false;

    for (Component* c : engine.LiveComponents()) {
        if (auto* renderer = ComponentCast<MeshRenderer>(c)) {
            if (!Shown(*renderer)) continue;
            const Transform& transform = renderer->Object().GetTransform();
            // The first shown receiver in the list sets the one shadow plane, even if its mesh
            // then proves unknown; with none, the plane is the ground at height 0.
            if (renderer->receivesShadow && !shadowPlaneSet) {
                shadowPlaneSet = true;
                frame_.shadowPlanePoint = transform.Position();
                frame_.shadowPlaneNormal = transform.Up();
            }
            const MeshId mesh = Resolve(meshes_, unknownMeshes_, renderer->mesh, "mesh");
            // Checked before Add, so an unknown mesh leaves no half-filled item; an unknown
            // texture only leaves the id empty.
            if (!mesh) continue;
            MeshInstance& item = frame_.meshes.Add();
            item.mesh = mesh;
            item.texture = Resolve(textures_, unknownTextures_, renderer->texture, "texture");
            item.model = transform.WorldMatrix();
            item.color = ToVec4(renderer->color);
            item.castsShadow = renderer->castsShadow;
            item.lit = renderer->lit;
            item.additive = renderer->additive;
            item.wave = renderer->wave;
            item.still = renderer->still;
        } else if (auto* text = ComponentCast<Text3D>(c)) {
            if (!Shown(*text) || text->text.empty() || text->color.a <= 0.0f) continue;
            Text3DItem& item = frame_.texts.Add();
            item.text = text->text;
            item.model = text->Object().GetTransform().WorldMatrix();
            item.lineHeight = text->lineHeight;
            item.color = ToVec4(text->color);
            item.bold = text->bold;
            item.centered = true;
        }
    }
}

void SceneRenderer::AddOverlay(Engine& engine) {
    for (Component* c : engine.LiveComponents()) {
        auto* widget = ComponentCast<Widget>(c);
        if (widget == nullptr || !Shown(*widget)) continue;
        const GameObject& object = widget->Object();
        // The same canvas placement as hit testing (Ui::CanvasRect): the object's world position and scale.
        const Mat4 m = object.GetTransform().WorldMatrix();
        const float sx = glm::length(Vec3(m[0]));
        const float sy = glm::length(Vec3(m[1]));
        glm::vec4 color = ToVec4(widget->color);
        float scale = 1.0f;
        if (const Button* button = object.GetComponent<Button>(); button != nullptr && button->Pressed()) {
            // Only the colour is darkened; alpha stays, so a held button is no more see-through
            // than a free one.
            color = glm::vec4(glm::vec3(color) * kPressedShade, color.a);
            scale = kPressedScale;
        }
        const auto* label = ComponentCast<Label>(widget);
        // Tested on the widget's own alpha, so a label faded to 0 loses its outline and shadow
        // too.
        if (color.a <= 0.0f || (label != nullptr && label->text.empty())) continue;

        const glm::vec2 size = glm::vec2(widget->width * sx, widget->height * sy) * scale;
        // The offset uses the pressed size, so the pivot point stays put: a 200×100 button with
        // pivot (0.5, 0) shrinks to 188×94 and its centre drops from 50 to 47 above the object.
        const glm::vec2 center = glm::vec2(m[3].x, m[3].y) + (glm::vec2(0.5f) - widget->pivot) * size;
        // A label's text is laid out at `textScale` (its font size and box in canvas units per label
        // unit) and drawn `drawScale` times that: a label with a largest scale keeps one layout, and so
        // one image, through its whole animation.
        float textScale = sy * scale;
        float drawScale = 1.0f;
        // `largestScale` is measured on the object's own scale, so the parent's is multiplied in.
        // With no parent, a `largestScale` of 1.2 and a current scale of 0.6, the text is laid out
        // at 1.2 and drawn at 0.5 of that; a font of 130 stays 156 in the layout through the whole
        // animation. Only the vertical scale counts. The tests for above zero keep `drawScale`
        // from becoming 0, since the text box is divided by it.
        if (label != nullptr && label->largestScale > 0.0f && textScale > 0.0f) {
            const Transform* parent = object.GetTransform().Parent();
            const float above = parent != nullptr ? glm::length(Vec3(parent->WorldMatrix()[1])) : 1.0f;
            const float largest = label->largestScale * above * scale;
            if (largest > 0.0f) {
                drawScale = textScale / largest;
                textScale = largest;
            }
        }
        // Undoes `drawScale`, so box and font share the same layout units: a width of 360 at scale
        // 0.6 is 216 on the canvas, and 216 / 0.5 = 432 = 360 × 1.2.
        const glm::vec2 textBox = size * (1.0f / drawScale);
        if (label != nullptr && label->outlineColor.a > 0.0f && label->outlineWidth > 0.0f) {
            // The outline under the label (same depth, added first): one item the renderer draws as one
            // image, not the text eight more times.
            OverlayItem& ring = frame_.overlay.Add();
            ring.kind = OverlayKind::Text;
            ring.center = center;
            ring.size = textBox;
            ring.color = ToVec4(label->outlineColor);
            // Multiplied by the label's alpha so the outline fades with the text: 0.8 at half
            // alpha gives 0.4.
            ring.color.a *= color.a;
            ring.depth = widget->depth;
            ring.text = label->text;
            ring.fontSize = label->fontSize * textScale;
            ring.bold = label->bold;
            ring.outlineWidth = label->outlineWidth * textScale;
            ring.drawScale = drawScale;
            if (label->wrap) ring.wrapWidth = textBox.x;
        }
        if (label != nullptr && label->shadowColor.a > 0.0f) {
            // Same depth, added first: equal depths keep their order, so the shadow lies under the text.
            OverlayItem& shadow = frame_.overlay.Add();
            shadow.kind = OverlayKind::Text;
            // The offset grows and shrinks with the label: (5, -5) at scale 2 lies 10 right and 10
            // down, as y points up.
            shadow.center = center + glm::vec2(label->shadowOffset.x * sx, label->shadowOffset.y * sy) * scale;
            shadow.size = textBox;
            shadow.color = ToVec4(label->shadowColor);
            shadow.color.a *= color.a;
            shadow.depth = widget->depth;
            shadow.text = label->text;
            shadow.fontSize = label->fontSize * textScale;
            shadow.bold = label->bold;
            shadow.drawScale = drawScale;
            if (label->wrap) shadow.wrapWidth = textBox.x;
        }
        OverlayItem& item = frame_.overlay.Add();
        item.center = center;
        item.size = size;
        item.color = color;
        item.depth = widget->depth;
        if (label != nullptr) {
            item.kind = OverlayKind::Text;
            item.size = textBox;
            item.text = label->text;
            item.fontSize = label->fontSize * textScale;
            item.bold = label->bold;
            item.align = TextAlign::Center;
            item.drawScale = drawScale;
            if (label->wrap) item.wrapWidth = textBox.x;
        } else if (const auto* sprite = ComponentCast<Sprite>(widget)) {
            item.texture = Resolve(textures_, unknownTextures_, sprite->image, "image");
            // Without an id, for an empty or unknown image name, the sprite falls back to a plain
            // rectangle in its colour.
            item.kind = item.texture ? OverlayKind::Image : OverlayKind::Rect;
        } else {
            item.kind = OverlayKind::Rect;
        }
    }
}

}  // namespace dunk
