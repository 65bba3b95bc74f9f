/*
 * Projects the points to keep in view onto a plane one unit ahead of the camera, boxes them with
 * margins and widens the box to the screen's shape. Apply caches the result beside the inputs it
 * came from and refits only when one differs. The camera's transform is read, not written; the
 * view reaches the Camera as field of view and lens shift.
 */
#include "flow/GameCameraFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/Camera.h"

namespace dunk {

GameCameraFit::View GameCameraFit::Fit() const {
    View view;
    const Vec2 screen = GetEngine().ScreenSize();
    if (keepInView.empty() || screen.x <= 0.0f || screen.y <= 0.0f) return view;
    // The camera's place and axes once, not for every point.
    const Transform& t = Object().GetTransform();
    const Vec3 eye = t.Position(), forward = t.Forward(), right = t.Right(), up = t.Up();
    auto toView = [&](const Vec3& world) {
        const Vec3 d = world - eye;
        // The floor keeps a point beside or behind the camera from dividing by zero or flipping
        // sign.
        const float depth = std::max(glm::dot(d, forward), 0.01f);
        return Vec2(glm::dot(d, right), glm::dot(d, up)) / depth;
    };
    Vec2 low = toView(keepInView.front()), high = low;
    for (const Vec3& point : keepInView) {
        const Vec2 p = toView(point);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    low -= Vec2(marginSide, marginBelow);
    high += Vec2(marginSide, marginAbove);
    const Vec2 half = (high - low) * 0.5f;
    const float aspect = screen.x / screen.y;
    if (aspect < half.x / half.y) {
        view.halfWidth = half.x;
        view.halfHeight = half.x / aspect;
        const float spare = 2.0f * (view.halfHeight - half.y);
        // With half extents 0.3 by 0.4 and aspect 0.5, halfHeight is 0.6 and spare 0.4; a
        // shareAbove of 0.7 puts 0.12 below and 0.28 above.
        view.centre = Vec2(0.5f * (low.x + high.x), low.y - spare * (1.0f - shareAbove) + view.halfHeight);
    } else {
        view.halfHeight = half.y;
        view.halfWidth = half.y * aspect;
        // The centre goes as near the hoop as keeps both sides of what must be seen on screen.
        const float a = high.x - view.halfWidth, b = low.x + view.halfWidth;
        // Rounding can leave a just above b when the widths match, and std::clamp needs ordered
        // bounds.
        view.centre = Vec2(std::clamp(toView(centreOn).x, std::min(a, b), std::max(a, b)), 0.5f * (low.y + high.y));
    }
    return view;
}

bool GameCameraFit::FittedTo(const Vec2& screen, uint64_t cameraRevision) const {
    const Inputs& f = fitted_;
    // The revision stands for the camera's position and axes. A new setting that Fit reads must be
    // compared here and stored in Apply, or changing it has no effect.
    return hasFit_ && f.screen == screen && f.cameraRevision == cameraRevision && f.keepInView == keepInView &&
           f.centreOn == centreOn && f.margins[0] == marginSide && f.margins[1] == marginBelow &&
           f.margins[2] == marginAbove && f.margins[3] == shareAbove;
}

void GameCameraFit::Apply() {
    Camera* camera = GetComponent<Camera>();
    const Vec2 screen = GetEngine().ScreenSize();
    const uint64_t revision = Object().GetTransform().Revision();
    if (!FittedTo(screen, revision)) {
        view_ = Fit();
        fitted_.screen = screen;
        fitted_.cameraRevision = revision;
        fitted_.keepInView = keepInView;  // keeps its storage once it has the points
        fitted_.centreOn = centreOn;
        fitted_.margins[0] = marginSide;
        fitted_.margins[1] = marginBelow;
        fitted_.margins[2] = marginAbove;
        fitted_.margins[3] = shareAbove;
        hasFit_ = true;
    }
    const View view = view_;
    // A zero height means Fit had no points or no screen size; the camera keeps its settings.
    if (camera == nullptr || view.halfHeight <= 0.0f) return;
    camera->minAspect = 0.0f;
    camera->fieldOfView = glm::degrees(2.0f * std::atan(view.halfHeight));
    // The shift is in half extents: a centre.y of 0.15 with halfHeight 0.6 gives 0.25.
    camera->lensShift = Vec2(view.centre.x / view.halfWidth, view.centre.y / view.halfHeight);
}

}  // namespace dunk
