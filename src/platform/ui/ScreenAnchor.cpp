#include "platform/ui/ScreenAnchor.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Ui.h"

namespace dunk {

Vec2 ScreenAnchor::SpareHalfExtent(const Vec2& screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return Vec2(0.0f);
    const float scale = std::min(screenSize.x / Ui::kCanvasWidth, screenSize.y / Ui::kCanvasHeight);
    return (screenSize / scale - Vec2(Ui::kCanvasWidth, Ui::kCanvasHeight)) * 0.5f;
}

void ScreenAnchor::Refresh() {
    const Vec2 position = placed + edge * SpareHalfExtent(GetEngine().ScreenSize());
    Transform& transform = Object().GetTransform();
    const Vec3 local = transform.LocalPosition();
    if (local.x != position.x || local.y != position.y) transform.SetLocalPosition(Vec3(position, local.z));
}

}  // namespace dunk
