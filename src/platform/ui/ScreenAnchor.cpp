/*
 * Recomputes an overlay object's local position, and its scale if wideScale asks for it, from the
 * host's current screen size and insets. Refresh starts from the fixed placed value rather than
 * the last result, so running it every frame does not accumulate; the static helpers turn pixels
 * into canvas units.
 */
#include "platform/ui/ScreenAnchor.h"

#include <algorithm>

#include "platform/ui/Ui.h"

namespace dunk {

Vec2 ScreenAnchor::SpareHalfExtent(const Vec2& screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return Vec2(0.0f);
    const float scale = std::min(screenSize.x / Ui::kCanvasWidth, screenSize.y / Ui::kCanvasHeight);
    // With a 720×1280 canvas, a 1440×1280 screen has scale 1 and spare (360, 0); WideShare then
    // gives 360 / 720 = 0.5.
    return (screenSize / scale - Vec2(Ui::kCanvasWidth, Ui::kCanvasHeight)) * 0.5f;
}

float ScreenAnchor::WideShare(const Vec2& screenSize) {
    return std::clamp(SpareHalfExtent(screenSize).x / Ui::kCanvasWidth, 0.0f, 1.0f);
}

Vec2 ScreenAnchor::InsetShift(const Vec2& edge, const Vec2& screenSize, const ObjectHost::Insets& insets) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return Vec2(0.0f);
    const float pixelsPerUnit = std::min(screenSize.x / Ui::kCanvasWidth, screenSize.y / Ui::kCanvasHeight);
    // A right inset pushes towards negative x, a left one towards positive x, since edge.x is
    // negative there.
    const float x = edge.x > 0.0f ? -edge.x * insets.right : -edge.x * insets.left;
    const float y = edge.y > 0.0f ? -edge.y * insets.top : -edge.y * insets.bottom;
    return Vec2(x, y) / pixelsPerUnit;
}

void ScreenAnchor::Refresh() {
    const ObjectHost& host = Host();
    const Vec2 screen = host.ScreenSize();
    const float wide = WideShare(screen);
    const Vec2 position =
        placed + edge * SpareHalfExtent(screen) + wideShift * wide + InsetShift(edge, screen, host.SafeInsets());
    Transform& transform = Object().GetTransform();
    const Vec3 local = transform.LocalPosition();
    if (local.x != position.x || local.y != position.y) transform.SetLocalPosition(Vec3(position, local.z));
    if (wideScale != Vec2(1.0f)) {
        const Vec2 scale = Vec2(1.0f) + (wideScale - Vec2(1.0f)) * wide;
        const Vec3 current = transform.LocalScale();
        if (current.x != scale.x || current.y != scale.y) transform.SetLocalScale(Vec3(scale, current.z));
    }
}

}  // namespace dunk
