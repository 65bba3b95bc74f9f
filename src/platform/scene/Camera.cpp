/*
 * Converts between world positions and screen pixels, and builds the view and projection matrices.
 * Both routes take the vertical extent from TanHalfHeight, the width from Aspect and the offset
 * from lensShift, so a change to one must be matched in the other or picked points drift from the
 * drawn picture.
 */
#include "platform/scene/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace dunk {

float Camera::Aspect() const {
    const Vec2 screen = Host().ScreenSize();
    // A screen without height counts as square, which avoids dividing by zero.
    return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Vec2 size = Host().ScreenSize();
    const Transform& t = Object().GetTransform();
    const float tanHalf = TanHalfHeight();
    // Maps pixels to -1..1 (x = 600 of 800 gives 0.5), then adds back the shift that
    // WorldToScreenPoint subtracts.
    const float ndcX = 2.0f * screen.x / size.x - 1.0f + lensShift.x;
    const float ndcY = 2.0f * screen.y / size.y - 1.0f + lensShift.y;
    const float depthAlong = screen.z;
    return t.Position() + t.Right() * (ndcX * depthAlong * tanHalf * Aspect()) +
           t.Up() * (ndcY * depthAlong * tanHalf) + t.Forward() * depthAlong;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec2 size = Host().ScreenSize();
    const Transform& t = Object().GetTransform();
    const Vec3 d = world - t.Position();
    const float cx = glm::dot(d, t.Right());
    const float cy = glm::dot(d, t.Up());
    const float cz = glm::dot(d, t.Forward());
    const float tanHalf = TanHalfHeight();
    // A point in the camera's own plane has no projection. Points behind it do get mirrored
    // coordinates, so callers must check for a negative z.
    if (std::fabs(cz) < 1e-6f) return Vec3(0.0f, 0.0f, cz);
    const float ndcX = cx / (cz * tanHalf * Aspect()) - lensShift.x;
    const float ndcY = cy / (cz * tanHalf) - lensShift.y;
    return Vec3((ndcX + 1.0f) * 0.5f * size.x, (ndcY + 1.0f) * 0.5f * size.y, cz);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec2 size = Host().ScreenSize();
    const Transform& t = Object().GetTransform();
    const float tanHalf = TanHalfHeight();
    const float ndcX = 2.0f * screen.x / size.x - 1.0f + lensShift.x;
    const float ndcY = 2.0f * screen.y / size.y - 1.0f + lensShift.y;
    const Vec3 dir = t.Right() * (ndcX * tanHalf * Aspect()) + t.Up() * (ndcY * tanHalf) + t.Forward();
    return Ray{t.Position(), glm::normalize(dir)};
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = Object().GetTransform();
    const Vec3 e = t.Position(), r = t.Right(), u = t.Up(), f = t.Forward();
    // GL looks down -z; our cameras look down +z, so the third row is the negated forward axis.
    Mat4 v(1.0f);
    v[0][0] = r.x; v[1][0] = r.y; v[2][0] = r.z;
    v[0][1] = u.x; v[1][1] = u.y; v[2][1] = u.z;
    v[0][2] = -f.x; v[1][2] = -f.y; v[2][2] = -f.z;
    // The translation is the eye's position along each row's axis, negated; the forward term is
    // positive because its row is already negated.
    v[3][0] = -glm::dot(r, e);
    v[3][1] = -glm::dot(u, e);
    v[3][2] = glm::dot(f, e);
    return v;
}

float Camera::TanHalfHeight() const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // With minAspect 0.5 and aspect 0.25 the tangent doubles, so tangent times aspect, the half
    // width, stays as it was at 0.5.
    const float aspect = Aspect();
    // Narrower than the layout's screen: the same width of the world, more of it above and below.
    return aspect > 0.0f && aspect < minAspect ? tanHalf * minAspect / aspect : tanHalf;
}

float Camera::VerticalFieldOfView() const { return glm::degrees(2.0f * std::atan(TanHalfHeight())); }

Mat4 Camera::ProjectionMatrix() const {
    Mat4 p = glm::perspective(glm::radians(VerticalFieldOfView()), Aspect(), nearClip, farClip);
    // clip.w is -z of the view: subtracting shift × w from clip x and y shifts the picture in NDC.
    p[2][0] -= lensShift.x * p[2][3];
    p[2][1] -= lensShift.y * p[2][3];
    return p;
}

}  // namespace dunk
