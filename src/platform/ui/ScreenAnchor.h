#pragma once
// Keeps an overlay object at a fixed distance from a screen edge or corner, whatever the screen's shape.
// The canvas is letterboxed into the screen (Ui), so on a screen taller or wider than 9:16 there is canvas
// space beyond its edges; an anchored object moves into that space by `edge` × the spare half-extent:
// edge (1, 1) keeps it as far from the top-right corner as it was placed from the canvas's top-right
// corner, (0, 1) only follows the top edge. Its children move with it. Set `placed` (the local position
// on a 720×1280 screen) when building; the position is refreshed every frame, so a resize follows.
//
// On a screen wider than the canvas's shape the canvas is bound by the screen's height, so that in landscape
// its small parts come out small. `wideScale` and `wideShift` let such a part grow there: its local scale
// goes per axis from 1 to `wideScale`, and its position moves by up to `wideShift` canvas units, as the
// spare width beyond each side grows from 0 to a canvas width (a 16:9 landscape screen has more than that).
// A label takes its font size from the vertical scale and its box from both: scaled wider than tall it gets
// more room before it shrinks its text. With `wideScale` (1, 1) the object's scale is left alone.
//
// The screen's safe-area insets (ObjectHost::SafeInsets: a notch, rounded corners) move an anchored object
// inwards by the inset of each edge it follows, times that share of `edge`, so it keeps its distance to
// the edge of the screen's usable part.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dunk {

class ScreenAnchor : public ComponentOf<ScreenAnchor> {
public:
    Vec2 edge{0.0f};    // -1, 0 or 1 per axis: left/bottom, none, right/top (between: that share of the way)
    Vec2 placed{0.0f};  // local canvas position on a screen of the canvas's shape
    Vec2 wideScale{1.0f};  // local scale on a landscape screen
    Vec2 wideShift{0.0f};  // canvas units moved on a landscape screen

    // 0 on a screen no wider than the canvas's shape, growing to 1 on a landscape one.
    static float WideShare(const Vec2& screenSize);

    // The spare canvas units beyond each side of the canvas on the current screen (0 on a 9:16 screen).
    static Vec2 SpareHalfExtent(const Vec2& screenSize);

    // Canvas units an object anchored to `edge` moves for the screen's safe-area `insets` (pixels).
    static Vec2 InsetShift(const Vec2& edge, const Vec2& screenSize, const ObjectHost::Insets& insets);

    void Created() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace dunk
