// The renderer's plain data: canvas fitting, reusable frame lists and the headless renderer.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "assets/ProceduralMeshes.h"
#include "platform/Log.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/OverlayCanvas.h"
#include "platform/render/RenderFrame.h"

namespace dunk {
namespace {

// A texture id given where a mesh id is meant (or a bare number for either) does not build.
static_assert(!std::is_convertible_v<TextureId, MeshId> && !std::is_convertible_v<MeshId, TextureId>);
static_assert(!std::is_convertible_v<uint32_t, MeshId> && !std::is_convertible_v<uint32_t, TextureId>);
static_assert(!std::is_invocable_v<decltype(&Renderer::DestroyMesh), Renderer&, TextureId>);
static_assert(!std::is_invocable_v<decltype(&Renderer::DestroyTexture), Renderer&, MeshId>);
// Without this check the DestroyMesh one above would also pass if the method took no single id at
// all, say after gaining a second parameter.
static_assert(std::is_invocable_v<decltype(&Renderer::DestroyMesh), Renderer&, MeshId>);
static_assert(!std::is_assignable_v<decltype(MeshInstance::mesh)&, TextureId>);

TEST(OverlayCanvasTest, FitsTheWholeCanvasCentredInAnyDrawable) {
    struct Case {
        glm::ivec2 drawable;
        float scale;
    };
    // Fit takes the smaller of width / 720 and height / 1280. For 960 x 540 that is min(1.333,
    // 0.422), so the height decides; for 300 x 1280 it is min(0.417, 1), so the width does.
    const Case cases[] = {{{540, 960}, 0.75f}, {{720, 1280}, 1.0f}, {{1080, 1920}, 1.5f},
                          {{960, 540}, 540.0f / 1280.0f}, {{1000, 1000}, 1000.0f / 1280.0f}, {{300, 1280}, 300.0f / 720.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawable.x) + "x" + std::to_string(c.drawable.y));
        const OverlayCanvas canvas = OverlayCanvas::Fit(c.drawable);
        EXPECT_FLOAT_EQ(canvas.scale, c.scale);
        const glm::vec2 center = canvas.ToDrawable({0.0f, 0.0f});
        EXPECT_FLOAT_EQ(center.x, c.drawable.x * 0.5f);
        EXPECT_FLOAT_EQ(center.y, c.drawable.y * 0.5f);
        // The canvas corners stay inside the drawable, and at least one pair of edges touches it.
        const glm::vec2 low = canvas.ToDrawable({-360.0f, -640.0f});
        const glm::vec2 high = canvas.ToDrawable({360.0f, 640.0f});
        EXPECT_GE(low.x, -1e-3f);
        EXPECT_GE(low.y, -1e-3f);
        EXPECT_LE(high.x, c.drawable.x + 1e-3f);
        EXPECT_LE(high.y, c.drawable.y + 1e-3f);
        // For 960 x 540 the low corner lands at (328.1, 0): bars at the sides, none below. Both
        // coordinates are near zero only when the drawable is 9:16.
        EXPECT_TRUE(std::abs(low.x) < 1e-3f || std::abs(low.y) < 1e-3f);
        const glm::vec2 back = canvas.ToCanvas(canvas.ToDrawable({123.0f, -456.0f}));
        EXPECT_NEAR(back.x, 123.0f, 1e-3f);
        EXPECT_NEAR(back.y, -456.0f, 1e-3f);
    }
    // Y grows upwards in both spaces.
    EXPECT_GT(OverlayCanvas::Fit({540, 960}).ToDrawable({0.0f, 100.0f}).y, 480.0f);
}

// Changes every field that is checked later, clears the list and adds again: nothing set on an
// element before Clear may show through afterwards.
TEST(FrameListTest, ReusedElementsComeBackAsDefaults) {
    FrameList<OverlayItem> list;
    OverlayItem& first = list.Add();
    first.kind = OverlayKind::Text;
    first.text = "a label long enough to live on the heap";
    first.depth = 7;
    first.color = {1.0f, 0.0f, 0.0f, 0.5f};
    list.Add().text = "second";
    ASSERT_EQ(list.size(), 2u);

    list.Clear();
    EXPECT_TRUE(list.empty());
    const OverlayItem& again = list.Add();
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(again.kind, OverlayKind::Rect);
    EXPECT_TRUE(again.text.empty());
    EXPECT_EQ(again.depth, 0);
    EXPECT_EQ(again.color, glm::vec4(1.0f));

    Text3DItem text;
    text.text = "copied";
    text.lineHeight = 0.5f;
    FrameList<Text3DItem> texts;
    texts.Add(text);
    // The second copy goes into a list that has already been used, and the loop must see it alone,
    // not the cleared one as well.
    texts.Clear();
    texts.Add(text);
    // Counted because checks inside a loop also pass when the loop never runs.
    int seen = 0;
    for (const Text3DItem& t : texts) {
        EXPECT_EQ(t.text, "copied");
        EXPECT_FLOAT_EQ(t.lineHeight, 0.5f);
        ++seen;
    }
    EXPECT_EQ(seen, 1);
}

TEST(HeadlessRendererTest, ChecksDataAndCountsWhatWouldBeDrawn) {
    Log log;
    log.SetCapture(true);
    log.SetEcho(false);
    HeadlessRenderer renderer(log);
    const MeshId ball = renderer.CreateMesh(MakeSphere(0.1f));
    const MeshId floor = renderer.CreateMesh(MakeFloorQuad(1.0f, 1.0f));
    EXPECT_TRUE(ball);
    EXPECT_NE(ball, floor);
    MeshData broken = MakeFloorQuad(1.0f, 1.0f);
    // Index 0 is a valid vertex in itself; it is the count, no longer whole triangles, that gets
    // the mesh refused. A refused upload returns an id that tests false.
    broken.indices.push_back(0);
    EXPECT_FALSE(renderer.CreateMesh(broken));
    // At four bytes a pixel a 2 x 2 image needs 16 bytes, so 3 are refused, while the 1 x 1 image
    // below has its exact 4.
    EXPECT_FALSE(renderer.CreateTexture(ImageData{2, 2, std::vector<uint8_t>(3)}));
    EXPECT_TRUE(renderer.CreateTexture(ImageData{1, 1, std::vector<uint8_t>(4, 255)}));

    RenderFrame frame;
    frame.meshes.Add().mesh = ball;
    frame.meshes.Add().mesh = floor;
    // No mesh was created with this id. Draw leaves the instance out of the count, so three
    // entries give two.
    frame.meshes.Add().mesh = MeshId(99);
    renderer.Draw(frame);
    EXPECT_EQ(renderer.Stats().meshInstances, 2);
    // The frame still names the destroyed floor, which must now be skipped like the unknown id.
    // The count starts afresh with each Draw (1, not 3), while FramesDrawn adds up.
    renderer.DestroyMesh(floor);
    renderer.Draw(frame);
    EXPECT_EQ(renderer.Stats().meshInstances, 1);
    EXPECT_EQ(renderer.FramesDrawn(), 2);

    ImageData image;
    EXPECT_FALSE(renderer.ReadPixels(image));
    EXPECT_FALSE(renderer.Screenshot("/tmp/never.png"));
    EXPECT_EQ(renderer.DrawableSize(), glm::ivec2(540, 960));
}

}  // namespace
}  // namespace dunk
