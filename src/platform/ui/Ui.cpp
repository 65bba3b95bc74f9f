/*
 * Switches overlay objects on and off, copies and destroys them, and maps points between the
 * canvas and the screen. Showing, hiding, adding and destroying each raise one counter, which
 * tells a renderer that its batches are stale. Hit testing takes the screen point into canvas
 * units once, then compares it with the rectangle CanvasRect gives for each active hit area.
 */
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectHost.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/Widget.h"

namespace dunk {

void Ui::Show(GameObject* object) {
    if (object == nullptr) return;
    object->SetActive(true);
    ++revision_;
}

void Ui::Hide(GameObject* object) {
    if (object == nullptr) return;
    object->SetActive(false);
    ++revision_;
}

GameObject& Ui::AddChild(GameObject& parent, const Template& tmpl) {
    ++revision_;
    return host_.Instantiate(tmpl, &parent);
}

void Ui::DestroyObject(GameObject& object) {
    ++revision_;
    host_.Destroy(object);
}

float Ui::CanvasScale() const {
    const Vec2 screen = host_.ScreenSize();
    // The smaller ratio keeps the whole canvas visible: 1920×1080 gives min(2.67, 0.84) = 0.84, so
    // the canvas is about 608 pixels wide, with room left at the sides.
    return std::min(screen.x / kCanvasWidth, screen.y / kCanvasHeight);
}

Vec2 Ui::CanvasToScreen(const Vec2& canvas) const {
    return host_.ScreenSize() * 0.5f + canvas * CanvasScale();
}

Vec2 Ui::ScreenToCanvas(const Vec2& screen) const {
    return (screen - host_.ScreenSize() * 0.5f) / CanvasScale();
}

bool Ui::CanvasRect(const GameObject& object, Vec2& centre, Vec2& size) const {
    const Widget* widget = object.GetComponent<Widget>();
    const HitArea* area = object.GetComponent<HitArea>();
    float w = 0.0f, h = 0.0f;
    Vec2 pivot(0.5f);
    if (area != nullptr && area->width > 0.0f && area->height > 0.0f) {
        w = area->width;
        h = area->height;
    } else if (widget != nullptr) {
        w = widget->width;
        h = widget->height;
        pivot = widget->pivot;
    } else {
        return false;
    }
    const Transform& t = object.GetTransform();
    const Mat4 m = t.WorldMatrix();
    const Vec3 p = Vec3(m[3]);
    // Column lengths give the scale with the parents' included and drop any rotation, so the
    // rectangle stays upright.
    const float sx = glm::length(Vec3(m[0]));
    const float sy = glm::length(Vec3(m[1]));
    size = Vec2(w * sx, h * sy);
    // A 100×40 widget with pivot (0.5, 0) at scale 2 is 200×80, its centre 40 above the object.
    centre = Vec2(p.x, p.y) + (Vec2(0.5f) - pivot) * size;
    return true;
}

GameObject* Ui::HitTest(const Vec2& screen) const {
    const Vec2 point = ScreenToCanvas(screen);
    GameObject* best = nullptr;
    int bestDepth = 0;
    for (Component* c : host_.LiveComponents()) {
        auto* area = ComponentCast<HitArea>(c);
        if (area == nullptr || !area->ActiveAndEnabled()) continue;
        GameObject& object = area->Object();
        if (object.DestroyPending()) continue;
        Vec2 centre, size;
        if (!CanvasRect(object, centre, size)) continue;
        if (std::fabs(point.x - centre.x) > size.x * 0.5f || std::fabs(point.y - centre.y) > size.y * 0.5f) continue;
        const Widget* widget = object.GetComponent<Widget>();
        const int depth = widget ? widget->depth : 0;
        // With `>=` the later of two equal depths wins; the null check lets a first hit of
        // negative depth through.
        if (best == nullptr || depth >= bestDepth) {
            best = &object;
            bestDepth = depth;
        }
    }
    return best;
}

}  // namespace dunk
