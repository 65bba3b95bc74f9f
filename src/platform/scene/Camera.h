#pragma once
// A perspective camera on its object. It looks along its object's forward axis (+z) with +x to the right
// of the screen and +y up. Screen positions are pixels of the engine's screen, origin bottom left; a
// screen point's z (or a depth) is the distance along the forward axis.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dunk {

class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 65.0f;  // vertical, degrees, on screens at least minAspect wide
    // Width / height of the narrowest screen that still sees the full field of view across: a narrower
    // one (a tall phone) widens the vertical view so the sides stay in the picture. 0: never widened.
    float minAspect = 0.0f;
    // Moves the picture's centre off the forward axis without turning the camera, as a shifted lens does:
    // the point straight ahead shows at -lensShift (in halves of the screen's width and height) from the
    // screen's centre. Projections both ways include it; the depth of a screen point does not change.
    Vec2 lensShift{0.0f, 0.0f};
    float nearClip = 0.05f;
    float farClip = 100.0f;
    int depth = 0;  // of several active cameras, the deepest one draws
    Color background{0.08f, 0.09f, 0.13f, 1.0f};

    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    float Aspect() const;
    // The vertical field of view this screen gets (degrees), fieldOfView widened by minAspect.
    float VerticalFieldOfView() const;

private:
    float TanHalfHeight() const;
};

}  // namespace dunk
