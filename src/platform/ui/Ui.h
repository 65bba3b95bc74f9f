#pragma once
// The overlay toolkit: show and hide (which refresh the widgets below), copies of templates as children of
// an overlay object, and the mapping between the overlay canvas (OverlayCanvas: 720×1280, origin at its
// centre, y up) and screen pixels (origin bottom left), letterboxed into any screen shape.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/OverlayCanvas.h"

namespace dunk {

class GameObject;
class ObjectHost;
class Template;

class Ui {
public:
    static constexpr float kCanvasWidth = OverlayCanvas::kWidth;
    static constexpr float kCanvasHeight = OverlayCanvas::kHeight;

    explicit Ui(ObjectHost& host) : host_(host) {}  // the host of the overlay's objects, which outlives it

    void Show(GameObject* object);  // nullptr: nothing
    void Hide(GameObject* object);
    GameObject& AddChild(GameObject& parent, const Template& tmpl);
    void DestroyObject(GameObject& object);

    // Screen pixels per overlay unit.
    float CanvasScale() const;
    Vec2 CanvasToScreen(const Vec2& canvas) const;
    Vec2 ScreenToCanvas(const Vec2& screen) const;

    // Canvas-space rectangle of an object's widget or hit area (centre and size, scale applied);
    // false when it has neither.
    bool CanvasRect(const GameObject& object, Vec2& centre, Vec2& size) const;
    // The active hit area under a screen point, the one of highest widget depth (then the newest).
    GameObject* HitTest(const Vec2& screen) const;

    // Grows at every show and hide, so a renderer knows when to rebuild its overlay batches.
    uint64_t Revision() const { return revision_; }

private:
    ObjectHost& host_;
    uint64_t revision_ = 0;
};

}  // namespace dunk
