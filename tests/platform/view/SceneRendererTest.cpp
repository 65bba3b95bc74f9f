// What the scene renderer puts in a frame for a small headless world: camera, meshes, 3D texts, the
// shadow plane and the overlay, and how unknown asset names are handled.
#include "platform/view/SceneRenderer.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/OverlayCanvas.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"

namespace dunk {
namespace {

constexpr MeshId kBall{3};
constexpr MeshId kBox{4};
constexpr TextureId kSkin{7};
constexpr TextureId kPanel{8};

// Holds a world and a renderer that knows two meshes and two textures by name. Tests fill the
// world through the Make helpers, run a frame, then call Build and compare the resulting
// RenderFrame with what they set up.
class SceneRendererTest : public ::testing::Test {
protected:
    // The renderer reports to the world's own log, which is where ErrorsContaining later looks for
    // its messages.
    SceneRendererTest() : scene_(world_.log) {
        scene_.RegisterMesh("ball", kBall);
        scene_.RegisterMesh("box", kBox);
        scene_.RegisterTexture("skin", kSkin);
        scene_.RegisterTexture("panel", kPanel);
    }

    GameObject& MakeCamera(const Vec3& position) {
        GameObject& object = world_->CreateObject("Cam");
        object.GetTransform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.background = Color{0.2f, 0.3f, 0.4f, 1.0f};
        return object;
    }

    // The position is local, so under a parent the mesh ends up at the combined place. The mesh is
    // given by name and looked up only when a frame is built, which lets a test pass a name that
    // was never registered. The returned renderer can be adjusted further before that.
    MeshRenderer& MakeMesh(const char* name, const char* mesh, const Vec3& position, GameObject* parent = nullptr) {
        GameObject& object = world_->CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        return renderer;
    }

    template <class W>
    W& MakeWidget(const char* name, const Vec2& position, GameObject* parent = nullptr) {
        GameObject& object = world_->CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(Vec3(position, 0.0f));
        return object.AddComponent<W>();
    }

    int ErrorsContaining(std::string_view part) const {
        int n = 0;
        // The comparison and the search join into one bool before the addition, so each error line
        // that contains the text adds 1 and any other line adds 0.
        for (const LogLine& line : world_.log.Captured()) n += line.level == LogLevel::Error && line.text.find(part) != std::string::npos;
        return n;
    }

    // Must stay declared before scene_: members are constructed in declaration order, and scene_
    // takes this world's log in its constructor.
    test::TestWorld world_;
    SceneRenderer scene_;
};

TEST_F(SceneRendererTest, ShowsEnabledRenderersOfActiveObjectsThroughTheRenderCamera) {
    GameObject& cam = MakeCamera(Vec3(0.0f, 1.0f, -3.0f));
    MeshRenderer& ball = MakeMesh("Ball", "ball", Vec3(0.5f, 1.0f, 0.0f));
    ball.texture = "skin";
    ball.color = Color{1.0f, 0.5f, 0.25f, 1.0f};
    ball.castsShadow = true;
    // Two separate ways to drop out of the picture: here the component is disabled while its
    // object stays active, and on the next line the object is inactive while its component stays
    // enabled.
    MakeMesh("Off", "box", Vec3(0.0f)).SetEnabled(false);
    MakeMesh("Hidden", "box", Vec3(0.0f)).Object().SetActive(false);
    GameObject& parent = world_->CreateObject("Parent");
    parent.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 2.0f));
    MakeMesh("Child", "box", Vec3(1.0f, 0.0f, 0.0f), &parent);
    GameObject& clock = world_->CreateObject("Clock");
    clock.GetTransform().SetPosition(Vec3(-0.7f, 1.8f, 0.9f));
    Text3D& text = clock.AddComponent<Text3D>();
    text.text = "40";
    text.lineHeight = 0.22f;
    text.color = Color{0.1f, 0.2f, 0.3f, 1.0f};
    world_->CreateObject("Blank").AddComponent<Text3D>();  // no text: nothing to draw
    world_.Frame();

    const RenderFrame& frame = scene_.Build(*world_);
    const Camera& camera = *cam.GetComponent<Camera>();
    EXPECT_EQ(frame.camera.view, camera.ViewMatrix());
    EXPECT_EQ(frame.camera.projection, camera.ProjectionMatrix());
    EXPECT_EQ(frame.camera.position, Vec3(0.0f, 1.0f, -3.0f));
    EXPECT_EQ(frame.clearColor, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));

    // Four mesh renderers exist, but Off and Hidden are left out. The two that remain come in the
    // order they were created, which the indices below rely on.
    ASSERT_EQ(frame.meshes.size(), 2u);
    const MeshInstance& b = frame.meshes[0];
    EXPECT_EQ(b.mesh, kBall);
    EXPECT_EQ(b.texture, kSkin);
    EXPECT_EQ(b.color, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_TRUE(b.castsShadow);
    // Column 3 of a glm matrix holds the translation, so this compares the world position alone.
    EXPECT_EQ(Vec3(b.model[3]), Vec3(0.5f, 1.0f, 0.0f));
    const MeshInstance& child = frame.meshes[1];
    EXPECT_EQ(child.mesh, kBox);
    // No texture was named, and an id that was never set tests as false. That is different from an
    // unknown name, which also logs an error.
    EXPECT_FALSE(child.texture);
    EXPECT_FALSE(child.castsShadow);
    EXPECT_EQ(Vec3(child.model[3]), Vec3(1.0f, 0.0f, 2.0f));  // world placement through the parent

    ASSERT_EQ(frame.texts.size(), 1u);
    EXPECT_EQ(frame.texts[0].text, "40");
    EXPECT_FLOAT_EQ(frame.texts[0].lineHeight, 0.22f);
    EXPECT_EQ(frame.texts[0].color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    // Neither bold nor centered was set above, so these two lines pin down the defaults for 3D
    // text.
    EXPECT_TRUE(frame.texts[0].bold);
    EXPECT_TRUE(frame.texts[0].centered);
    EXPECT_EQ(Vec3(frame.texts[0].model[3]), Vec3(-0.7f, 1.8f, 0.9f));

    // Switched off and on again between frames.
    ball.SetEnabled(false);
    text.text = "39";
    // No world frame runs after the changes, so Build has to read the components as they are now:
    // the disabled ball leaves one mesh of two, and the text is already 39.
    EXPECT_EQ(scene_.Build(*world_).meshes.size(), 1u);
    EXPECT_EQ(scene_.Frame().texts[0].text, "39");
}

TEST_F(SceneRendererTest, TheDeepestActiveCameraDrawsAndWithoutOneOnlyTheOverlayShows) {
    GameObject& low = MakeCamera(Vec3(0.0f, 1.0f, -3.0f));
    GameObject& high = MakeCamera(Vec3(2.0f, 1.0f, -3.0f));
    // The other camera keeps its default depth, so 1 is enough to put this one in front. Switching
    // this one off must then fall back to the other without any further setup.
    high.GetComponent<Camera>()->depth = 1;
    MakeMesh("Box", "box", Vec3(0.0f));
    MakeWidget<Widget>("Panel", Vec2(0.0f));
    world_.Frame();
    EXPECT_EQ(scene_.Build(*world_).camera.position, Vec3(2.0f, 1.0f, -3.0f));
    high.SetActive(false);
    EXPECT_EQ(scene_.Build(*world_).camera.position, Vec3(0.0f, 1.0f, -3.0f));
    low.GetComponent<Camera>()->SetEnabled(false);
    // With no camera left the meshes are dropped and the clear colour is opaque black instead of
    // the camera's background, yet the panel still comes through because the overlay needs no
    // camera.
    const RenderFrame& frame = scene_.Build(*world_);
    EXPECT_TRUE(frame.meshes.empty());
    EXPECT_EQ(frame.clearColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(frame.overlay.size(), 1u);
}

TEST_F(SceneRendererTest, UnknownAssetNamesAreLoggedOnceAndDrawnWithoutThem) {
    MakeCamera(Vec3(0.0f, 1.0f, -3.0f));
    MakeMesh("Teapot1", "teapot", Vec3(0.0f));
    MakeMesh("Teapot2", "teapot", Vec3(1.0f, 0.0f, 0.0f));
    MakeMesh("Plaid", "box", Vec3(0.0f)).texture = "plaid";
    MakeWidget<Sprite>("Icon", Vec2(0.0f)).image = "smiley";
    world_.Frame();
    // Two teapots over three builds make six failed lookups of one name, and still a single error
    // is expected. The renderer therefore has to remember reported names across objects and across
    // frames.
    for (int i = 0; i < 3; ++i) {
        const RenderFrame& frame = scene_.Build(*world_);
        ASSERT_EQ(frame.meshes.size(), 1u);  // the teapots are skipped, the box is drawn plain
        EXPECT_FALSE(frame.meshes[0].texture);
        ASSERT_EQ(frame.overlay.size(), 1u);
        // A sprite whose image is unknown still takes its place in the overlay, as a plain
        // rectangle.
        EXPECT_EQ(frame.overlay[0].kind, OverlayKind::Rect);
    }
    // The quotes are part of the search text, so it matches the name as the message quotes it and
    // not a longer word that happens to contain it.
    EXPECT_EQ(ErrorsContaining("\"teapot\""), 1);
    EXPECT_EQ(ErrorsContaining("\"plaid\""), 1);
    EXPECT_EQ(ErrorsContaining("\"smiley\""), 1);
}

TEST_F(SceneRendererTest, ShadowsFallOnTheFloorThatReceivesThem) {
    MakeCamera(Vec3(0.0f, 1.0f, -3.0f));
    world_.Frame();
    EXPECT_EQ(scene_.Build(*world_).shadowPlaneNormal, Vec3(0.0f, 1.0f, 0.0f));  // none: the ground plane

    MeshRenderer& floor = MakeMesh("Floor", "box", Vec3(0.0f, -0.1f, 0.0f));
    floor.receivesShadow = true;
    // Turning up by 4 degrees about x gives roughly (0, 0.998, 0.070), so a normal left at
    // straight up would fail the z check at the end of this test.
    floor.Object().GetTransform().SetRotation(EulerDegrees(4.0f, 0.0f, 0.0f));
    world_.Frame();
    const RenderFrame& frame = scene_.Build(*world_);
    // The plane goes through the floor object's own position; the thickness of the box is not
    // added.
    EXPECT_EQ(frame.shadowPlanePoint, Vec3(0.0f, -0.1f, 0.0f));
    const Vec3 tilted = floor.Object().GetTransform().Up();
    EXPECT_TRUE(NearlyEqual(frame.shadowPlaneNormal, tilted));
    EXPECT_GT(tilted.z, 0.05f);  // the 4° tilt really is in there
}

TEST_F(SceneRendererTest, OverlayWidgetsInCanvasUnitsWithTheirScaleDepthAndPressedLook) {
    GameObject& root = world_->CreateObject("Gui");
    Sprite& panel = MakeWidget<Sprite>("Panel", Vec2(0.0f, 100.0f), &root);
    panel.image = "panel";
    panel.width = 200.0f;
    panel.height = 100.0f;
    panel.depth = 5;
    panel.color = Color{0.1f, 0.2f, 0.3f, 0.9f};
    // The scale doubles the panel from 200 x 100 to 400 x 200. It also reaches the caption: its
    // local (10, 20) becomes (20, 40), and adding the panel's (0, 100) gives (20, 140), while its
    // font size goes from 40 to 80.
    panel.Object().GetTransform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    Label& caption = MakeWidget<Label>("Caption", Vec2(10.0f, 20.0f), &panel.Object());
    caption.text = "PAUSE";
    caption.fontSize = 40.0f;
    caption.depth = 6;
    caption.bold = false;
    Sprite& plain = MakeWidget<Sprite>("Plain", Vec2(-300.0f, 0.0f), &root);
    plain.depth = 1;
    MakeWidget<Label>("Empty", Vec2(0.0f), &root);  // no text yet
    MakeWidget<Widget>("Hidden", Vec2(0.0f), &root).Object().SetActive(false);
    Sprite& button = MakeWidget<Sprite>("Btn", Vec2(300.0f, 570.0f), &root);
    button.width = button.height = 96.0f;
    button.color = Color{0.8f, 0.4f, 0.2f, 1.0f};
    Button& press = button.Object().AddComponent<Button>();
    world_.Frame();

    const RenderFrame& frame = scene_.Build(*world_);
    // Six widgets were made; the label without text and the inactive one give no item. The items
    // are not sorted by depth: Plain with depth 1 comes after the caption with depth 6, so whoever
    // draws them has to use the depth each item carries.
    ASSERT_EQ(frame.overlay.size(), 4u);
    const OverlayItem& p = frame.overlay[0];
    EXPECT_EQ(p.kind, OverlayKind::Image);
    EXPECT_EQ(p.texture, kPanel);
    EXPECT_EQ(p.center, glm::vec2(0.0f, 100.0f));
    EXPECT_EQ(p.size, glm::vec2(400.0f, 200.0f));
    EXPECT_EQ(p.depth, 5);
    EXPECT_EQ(p.color, glm::vec4(0.1f, 0.2f, 0.3f, 0.9f));
    const OverlayItem& c = frame.overlay[1];
    EXPECT_EQ(c.kind, OverlayKind::Text);
    EXPECT_EQ(c.text, "PAUSE");
    EXPECT_EQ(c.center, glm::vec2(20.0f, 140.0f));  // the parent's scale moves and sizes its children
    EXPECT_FLOAT_EQ(c.fontSize, 80.0f);
    EXPECT_EQ(c.depth, 6);
    EXPECT_FALSE(c.bold);
    EXPECT_EQ(frame.overlay[2].kind, OverlayKind::Rect);
    EXPECT_EQ(frame.overlay[2].depth, 1);
    const OverlayItem& idle = frame.overlay[3];
    EXPECT_EQ(idle.size, glm::vec2(96.0f, 96.0f));
    EXPECT_EQ(idle.color, glm::vec4(0.8f, 0.4f, 0.2f, 1.0f));

    // Calls the button's handler directly, without pointer input or a world frame, so the next
    // Build must pick up the pressed state by itself.
    press.OnPointerPress();
    const OverlayItem& held = scene_.Build(*world_).overlay[3];
    EXPECT_EQ(held.center, glm::vec2(300.0f, 570.0f));
    EXPECT_LT(held.size.x, 96.0f);
    // The shade darkens the colour but leaves alpha at 1, so a held button gets darker and smaller
    // about the same centre without turning transparent.
    EXPECT_NEAR(held.color.r, 0.8f * SceneRenderer::kPressedShade, 1e-6f);
    EXPECT_FLOAT_EQ(held.color.a, 1.0f);
}

// Pointer input goes through the Ui's mapping and drawing through OverlayCanvas: in every window shape a
// canvas point must land on the same pixel in both, or buttons would not be where they are drawn.
TEST_F(SceneRendererTest, TheOverlayIsDrawnWhereItsHitAreasAre) {
    // The window shapes include square, wide and very narrow ones, so the scale is limited by
    // width in some and by height in others.
    const glm::ivec2 sizes[] = {{540, 960}, {720, 720}, {1080, 1920}, {960, 540}, {333, 1000}};
    const Vec2 points[] = {{0.0f, 0.0f}, {300.0f, 570.0f}, {-360.0f, -640.0f}, {123.0f, -456.0f}};
    for (const glm::ivec2& size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // The Ui learns the window size here and the canvas gets it from Fit below. Both need the
        // same size, or the comparison means nothing.
        world_->SetScreenSize(size.x, size.y);
        const OverlayCanvas canvas = OverlayCanvas::Fit(size);
        EXPECT_FLOAT_EQ(world_->GetUi().CanvasScale(), canvas.scale);
        for (const Vec2& p : points) {
            const Vec2 screen = world_->GetUi().CanvasToScreen(p);
            const glm::vec2 drawn = canvas.ToDrawable(p);
            // The allowance of a thousandth of a pixel covers float rounding in two separate
            // calculations, not a real difference in layout.
            EXPECT_NEAR(screen.x, drawn.x, 1e-3f);
            EXPECT_NEAR(screen.y, drawn.y, 1e-3f);
        }
    }
}

// A bar anchored at its bottom edge grows upwards, and is hit-tested where it is drawn; a label with a
// shadow is drawn twice, the shadow first and offset.
TEST_F(SceneRendererTest, PivotedWidgetsAndLabelShadows) {
    GameObject& bar = world_->CreateObject("Bar");
    bar.GetTransform().SetLocalPosition(Vec3(100.0f, -200.0f, 0.0f));
    bar.GetTransform().SetLocalScale(Vec3(1.0f, 2.0f, 1.0f));
    Widget& widget = bar.AddComponent<Widget>();
    widget.width = 20.0f;
    widget.height = 50.0f;
    // Pivot y = 0 puts the object on the bar's bottom edge, and x = 0.5 keeps it centred sideways.
    // The height is 50 times the scale of 2, so 100; the bar spans y from -200 to -100 and its
    // centre lies at -150.
    widget.pivot = Vec2(0.5f, 0.0f);
    GameObject& text = world_->CreateObject("Text");
    Label& label = text.AddComponent<Label>();
    label.text = "+3";
    label.depth = 5;
    label.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.5f};
    label.shadowOffset = Vec2(4.0f, -4.0f);
    world_.Frame();

    const RenderFrame& frame = scene_.Build(*world_);
    ASSERT_EQ(frame.overlay.size(), 3u);
    EXPECT_EQ(frame.overlay[0].center, glm::vec2(100.0f, -150.0f)) << "bottom edge on the object, 100 tall";
    EXPECT_EQ(frame.overlay[0].size, glm::vec2(20.0f, 100.0f));
    Vec2 centre, size;
    // The same rectangle is asked of the Ui, because pivot and scale are applied there as well as
    // in the renderer and the two must agree.
    ASSERT_TRUE(world_->GetUi().CanvasRect(bar, centre, size));
    EXPECT_EQ(centre, Vec2(100.0f, -150.0f));
    EXPECT_EQ(frame.overlay[1].text, "+3");
    EXPECT_EQ(frame.overlay[1].center, glm::vec2(4.0f, -4.0f));
    EXPECT_EQ(frame.overlay[1].color, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    // The shadow has the label's own depth, so its earlier place in the list is what puts it under
    // the text.
    EXPECT_EQ(frame.overlay[1].depth, 5);
    EXPECT_EQ(frame.overlay[2].center, glm::vec2(0.0f));
    EXPECT_EQ(frame.overlay[2].color, glm::vec4(1.0f));
}

// An outlined label is one outline item under its shadow and its text, as wide as asked at the label's scale.
TEST_F(SceneRendererTest, AnOutlinedLabelIsOneOutlineItemUnderItsShadowAndText) {
    GameObject& text = world_->CreateObject("Text");
    text.GetTransform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    Label& label = text.AddComponent<Label>();
    label.text = "+2";
    label.depth = 7;
    label.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.5f};
    label.outlineColor = Color{0.1f, 0.0f, 0.0f, 0.8f};
    // The width grows with the label's scale: 4 at scale 2 gives the 8 expected below. The
    // outline's alpha is multiplied by the label's, 0.8 times 0.5, which gives 0.4.
    label.outlineWidth = 4.0f;
    label.color = Color{1.0f, 1.0f, 1.0f, 0.5f};
    world_.Frame();

    const RenderFrame& frame = scene_.Build(*world_);
    ASSERT_EQ(frame.overlay.size(), 3u);
    const OverlayItem& ring = frame.overlay[0];
    EXPECT_EQ(ring.kind, OverlayKind::Text);
    EXPECT_EQ(ring.text, "+2");
    EXPECT_EQ(ring.center, glm::vec2(0.0f)) << "centred on the label, not moved";
    EXPECT_FLOAT_EQ(ring.outlineWidth, 8.0f);
    EXPECT_FLOAT_EQ(ring.fontSize, frame.overlay[2].fontSize);
    EXPECT_EQ(ring.color, glm::vec4(0.1f, 0.0f, 0.0f, 0.4f)) << "faded with the label";
    EXPECT_EQ(ring.depth, 7);
    EXPECT_FLOAT_EQ(frame.overlay[1].outlineWidth, 0.0f) << "the shadow is the text's";
    EXPECT_FLOAT_EQ(frame.overlay[2].outlineWidth, 0.0f);
    EXPECT_EQ(frame.overlay[2].color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
}


// A label with a largest scale is laid out at it through its whole animation (one image for the renderer)
// and drawn at each frame's scale, its parent's included; without one, its layout follows its scale.
TEST_F(SceneRendererTest, ALabelWithALargestScaleKeepsOneLayoutAndScalesItsDrawing) {
    GameObject& anchor = world_->CreateObject("Anchor");
    anchor.GetTransform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    GameObject& text = world_->CreateObject("Text", &anchor);
    Label& label = text.AddComponent<Label>();
    label.text = "+2";
    label.fontSize = 100.0f;
    label.width = 300.0f;
    label.height = 150.0f;
    label.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.5f};
    label.outlineColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
    label.outlineWidth = 4.0f;
    // Zero stands for no largest scale, so the first round checks a layout that follows the
    // current scale and the second one that stays fixed.
    for (float largest : {0.0f, 1.2f}) {
        label.largestScale = largest;
        for (float scale : {0.4f, 1.2f, 1.0f}) {
            text.GetTransform().SetLocalScale(Vec3(scale, scale, 1.0f));
            world_.Frame();
            const RenderFrame& frame = scene_.Build(*world_);
            ASSERT_EQ(frame.overlay.size(), 3u);
            // The 2 is the anchor's scale. At scale 0.4 without a largest scale the font is laid
            // out at 80 and drawn as it is. With a largest scale of 1.2 it is laid out at 240 and
            // needs a drawScale of one third to appear at the same 80.
            const float laidOut = 2.0f * (largest > 0.0f ? largest : scale);
            for (const OverlayItem& item : frame.overlay) {
                EXPECT_FLOAT_EQ(item.fontSize, 100.0f * laidOut) << largest << " " << scale;
                EXPECT_FLOAT_EQ(item.size.x, 300.0f * laidOut);
                EXPECT_FLOAT_EQ(item.size.y, 150.0f * laidOut);
                EXPECT_FLOAT_EQ(item.fontSize * item.drawScale, 100.0f * 2.0f * scale) << "drawn at this frame's size";
            }
            // Item 0 is the outline, under shadow and text. Its width belongs to the layout, so
            // with a largest scale of 1.2 it stays at 9.6 whatever the current scale is.
            EXPECT_FLOAT_EQ(frame.overlay[0].outlineWidth, 4.0f * laidOut);
        }
    }
}

}  // namespace
}  // namespace dunk
