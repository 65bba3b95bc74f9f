#include "platform/scene/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"

namespace dunk {
namespace {

struct Screen {
    int width, height;
};

// With minAspect, a screen narrower than that shape sees the same width of the world as a screen of
// exactly that shape (more above and below instead); a wider one keeps the set field of view. Projection,
// unprojection and the rays agree.
TEST(Camera, NarrowScreensWidenTheViewToKeepTheWidth) {
    test::TestWorld w;
    GameObject& object = w->CreateObject("Cam");
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.minAspect = 9.0f / 16.0f;
    const Vec3 edge(std::tan(glm::radians(30.0f)) * 9.0f / 16.0f * 5.0f, 0.0f, 5.0f);  // at the 9:16 screen's edge

    for (const Screen s : {Screen{540, 960}, Screen{1080, 2400}, Screen{600, 1600}}) {
        w->SetScreenSize(s.width, s.height);
        const Vec3 p = camera.WorldToScreenPoint(edge);
        EXPECT_NEAR(p.x, static_cast<float>(s.width), 0.05f) << s.width << "x" << s.height;
        const Vec3 back = camera.ScreenToWorldPoint(p);
        EXPECT_NEAR(glm::distance(back, edge), 0.0f, 1e-4f);
        const Ray ray = camera.ScreenPointToRay(Vec2(p));
        EXPECT_NEAR(glm::dot(ray.direction, glm::normalize(edge)), 1.0f, 1e-5f);
        const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(edge, 1.0f);
        EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4f);
    }
    w->SetScreenSize(540, 960);
    EXPECT_NEAR(camera.VerticalFieldOfView(), 60.0f, 1e-3f);
    w->SetScreenSize(1080, 2400);
    EXPECT_GT(camera.VerticalFieldOfView(), 60.0f);
    w->SetScreenSize(1280, 720);
    EXPECT_NEAR(camera.VerticalFieldOfView(), 60.0f, 1e-3f);  // wider screens: as set
    camera.minAspect = 0.0f;
    w->SetScreenSize(1080, 2400);
    EXPECT_NEAR(camera.VerticalFieldOfView(), 60.0f, 1e-3f);
}

}  // namespace
}  // namespace dunk
