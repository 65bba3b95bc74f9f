#include "platform/ui/ScreenAnchor.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/ui/Ui.h"

namespace dunk {
namespace {

struct AnchorCase {
    const char* name;
    int width, height;
    Vec2 spare;  // canvas units beyond each side of the 720 × 1280 canvas
    float wide;  // share of the landscape growth
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class ScreenAnchorShapes : public ::testing::TestWithParam<AnchorCase> {};

// A corner button placed on the canvas keeps its distance to the screen's corner on every shape, its
// child moves with it, and an object anchored to one edge only keeps its other coordinate.
TEST_P(ScreenAnchorShapes, KeepsTheDistanceToItsEdges) {
    const AnchorCase& c = GetParam();
    test::TestWorld w;
    w->SetScreenSize(c.width, c.height);
    GameObject& corner = w->CreateObject("Corner");
    corner.GetTransform().SetLocalPosition(Vec3(300.0f, 570.0f, 0.0f));
    GameObject& icon = w->CreateObject("Icon", &corner);
    ScreenAnchor& anchor = corner.AddComponent<ScreenAnchor>();
    anchor.edge = Vec2(1.0f, 1.0f);
    anchor.placed = Vec2(300.0f, 570.0f);
    GameObject& side = w->CreateObject("Side");
    ScreenAnchor& sideAnchor = side.AddComponent<ScreenAnchor>();
    sideAnchor.edge = Vec2(-1.0f, 0.0f);
    sideAnchor.placed = Vec2(-320.0f, -200.0f);
    GameObject& grower = w->CreateObject("Grower");
    ScreenAnchor& growth = grower.AddComponent<ScreenAnchor>();
    growth.placed = Vec2(0.0f, -300.0f);
    growth.wideScale = Vec2(2.0f, 1.5f);
    growth.wideShift = Vec2(10.0f, -40.0f);
    GameObject& plain = w->CreateObject("Plain");
    plain.GetTransform().SetLocalScale(Vec3(0.5f));
    plain.AddComponent<ScreenAnchor>();
    w.Frame();

    EXPECT_NEAR(ScreenAnchor::SpareHalfExtent(w->ScreenSize()).x, c.spare.x, 0.01f);
    EXPECT_NEAR(ScreenAnchor::SpareHalfExtent(w->ScreenSize()).y, c.spare.y, 0.01f);
    const Ui& ui = w->GetUi();
    const Vec2 onScreen = ui.CanvasToScreen(Vec2(icon.GetTransform().Position()));
    const float scale = ui.CanvasScale();
    EXPECT_NEAR(c.width - onScreen.x, 60.0f * scale, 0.5f);    // 360 − 300 canvas units from the right
    EXPECT_NEAR(c.height - onScreen.y, 70.0f * scale, 0.5f);   // 640 − 570 from the top
    EXPECT_NEAR(side.GetTransform().Position().x, -320.0f - c.spare.x, 0.01f);
    EXPECT_FLOAT_EQ(side.GetTransform().Position().y, -200.0f);
    // Landscape growth: scale and shift in proportion to the share; no growth leaves the scale alone.
    EXPECT_NEAR(ScreenAnchor::WideShare(w->ScreenSize()), c.wide, 1e-3f);
    EXPECT_NEAR(grower.GetTransform().LocalScale().x, 1.0f + c.wide, 1e-3f);
    EXPECT_NEAR(grower.GetTransform().LocalScale().y, 1.0f + 0.5f * c.wide, 1e-3f);
    EXPECT_NEAR(grower.GetTransform().LocalPosition().x, 10.0f * c.wide, 1e-3f);
    EXPECT_NEAR(grower.GetTransform().LocalPosition().y, -300.0f - 40.0f * c.wide, 1e-3f);
    EXPECT_FLOAT_EQ(plain.GetTransform().LocalScale().x, 0.5f);

    // A resize is followed on the next frame.
    w->SetScreenSize(720, 1280);
    w.Frame();
    EXPECT_FLOAT_EQ(corner.GetTransform().LocalPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(corner.GetTransform().LocalPosition().y, 570.0f);
    EXPECT_FLOAT_EQ(grower.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(grower.GetTransform().LocalPosition().y, -300.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenAnchorShapes,
                         ::testing::Values(AnchorCase{"Canvas", 720, 1280, {0.0f, 0.0f}, 0.0f},
                                           AnchorCase{"Tall", 1080, 2400, {0.0f, 160.0f}, 0.0f},
                                           AnchorCase{"Landscape", 1280, 720, {777.78f, 0.0f}, 1.0f},
                                           AnchorCase{"Square", 720, 720, {280.0f, 0.0f}, 280.0f / 720.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dunk

namespace dunk {
namespace {

// The screen's safe-area insets push anchored objects inwards by the inset of each edge they follow (in
// that share); objects that follow no edge stay. 1080 × 2400 pixels: 1.5 pixels per canvas unit.
TEST(ScreenAnchorInsets, KeepsAnchoredObjectsInsideTheSafeArea) {
    struct Case {
        const char* name;
        Vec2 edge;
        Vec2 shift;  // canvas units
    };
    const Engine::Insets insets{30.0f, 141.0f, 15.0f, 60.0f};  // left, top, right, bottom (pixels)
    const Case cases[] = {
        {"top right", {1.0f, 1.0f}, {-10.0f, -94.0f}},
        {"top left", {-1.0f, 1.0f}, {20.0f, -94.0f}},
        {"bottom", {0.0f, -1.0f}, {0.0f, 40.0f}},
        {"half way to the top", {0.0f, 0.5f}, {0.0f, -47.0f}},
        {"no edge", {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vec2 shift = ScreenAnchor::InsetShift(c.edge, Vec2(1080.0f, 2400.0f), insets);
        EXPECT_NEAR(shift.x, c.shift.x, 1e-3f) << c.name;
        EXPECT_NEAR(shift.y, c.shift.y, 1e-3f) << c.name;
    }

    test::TestWorld w;
    w->SetScreenSize(1080, 2400);
    GameObject& pause = w->CreateObject("Pause");
    ScreenAnchor& anchor = pause.AddComponent<ScreenAnchor>();
    anchor.edge = Vec2(1.0f, 1.0f);
    anchor.placed = Vec2(300.0f, 570.0f);
    w.Frame();
    const Vec3 without = pause.GetTransform().LocalPosition();
    w->SetSafeInsets(insets);
    w.Frame();
    EXPECT_NEAR(pause.GetTransform().LocalPosition().y, without.y - 94.0f, 1e-3f) << "follows a change of the insets";
    EXPECT_NEAR(pause.GetTransform().LocalPosition().x, without.x - 10.0f, 1e-3f);
}

}  // namespace
}  // namespace dunk
