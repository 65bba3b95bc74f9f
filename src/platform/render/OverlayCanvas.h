#pragma once
// The overlay's virtual portrait canvas (720 × 1280 units, origin at its centre, y up) fitted into a
// drawable: scaled uniformly so the whole canvas shows, centred, with bars on the long side. Drawable
// coordinates are pixels with the origin at the bottom left. Pointer input, rendering and the overlay
// toolkit (Ui) share this; its size is the one every overlay layout is made for.
#include <algorithm>

#include <glm/glm.hpp>

namespace dunk {

struct OverlayCanvas {
    static constexpr float kWidth = 720.0f;
    static constexpr float kHeight = 1280.0f;

    float scale = 1.0f;            // drawable pixels per canvas unit
    glm::vec2 drawableCenter{0.0f};  // where the canvas origin lands, in drawable pixels

    static OverlayCanvas Fit(glm::ivec2 drawableSize) {
        OverlayCanvas canvas;
        const float w = static_cast<float>(std::max(drawableSize.x, 1));
        const float h = static_cast<float>(std::max(drawableSize.y, 1));
        canvas.scale = std::min(w / kWidth, h / kHeight);
        canvas.drawableCenter = glm::vec2(w * 0.5f, h * 0.5f);
        return canvas;
    }

    glm::vec2 ToDrawable(glm::vec2 canvasPoint) const { return drawableCenter + canvasPoint * scale; }
    glm::vec2 ToCanvas(glm::vec2 drawablePoint) const { return (drawablePoint - drawableCenter) / scale; }
};

}  // namespace dunk
