#include <gtest/gtest.h>

#include "TestWorld.h"
#include "flow/GameCameraFit.h"
#include "platform/scene/Camera.h"

namespace dunk::test {
namespace {

struct Lens {
    float fieldOfView = 0.0f;
    Vec2 shift{0.0f};
};

// A camera looking down +z at two points ahead, fitted once a frame on a screen of `width` x `height`.
struct FittedCamera {
    TestWorld w;
    GameObject& object = w->CreateObject("MainCamera");
    Camera& camera = object.AddComponent<Camera>();
    GameCameraFit& fit = object.AddComponent<GameCameraFit>();

    FittedCamera(int width, int height, const Vec3& position) {
        w->SetScreenSize(width, height);
        object.GetTransform().SetPosition(position);
        fit.keepInView = {Vec3(-1.0f, 0.0f, 4.0f), Vec3(1.0f, 2.0f, 4.0f)};
        fit.centreOn = Vec3(0.5f, 1.0f, 4.0f);
        w.Frame();
    }
    Lens Now() const { return Lens{camera.fieldOfView, camera.lensShift}; }
};

// A fit follows what it is made from: after the screen's shape or the camera's place changes, the lens is
// the one a camera set up that way from the start gets.
TEST(GameCameraFit, TheLensFollowsTheScreenAndTheCameraFrameByFrame) {
    struct Case {
        const char* change;
        int width, height;
        Vec3 position;
    };
    const Case cases[] = {
        {"portrait to landscape", 960, 540, Vec3(0.0f)},
        {"a taller portrait", 540, 1200, Vec3(0.0f)},
        {"the camera moved back", 540, 960, Vec3(0.2f, 0.5f, -2.0f)},
    };
    for (const Case& test : cases) {
        FittedCamera changed(540, 960, Vec3(0.0f));
        const Lens before = changed.Now();
        changed.w->SetScreenSize(test.width, test.height);
        // Only what the case changes is written (a write alone, even of the same place, refits).
        if (test.position != changed.object.GetTransform().Position()) changed.object.GetTransform().SetPosition(test.position);
        changed.w.Frame();
        const FittedCamera fresh(test.width, test.height, test.position);
        EXPECT_NE(changed.Now().fieldOfView, before.fieldOfView) << test.change;
        EXPECT_EQ(changed.Now().fieldOfView, fresh.Now().fieldOfView) << test.change;
        EXPECT_EQ(changed.Now().shift, fresh.Now().shift) << test.change;
    }
}

}  // namespace
}  // namespace dunk::test
