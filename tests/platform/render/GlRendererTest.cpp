// Draws real frames with OpenGL ES into an offscreen window (no display needed) and reads the pixels back.
#include "platform/render/GlRenderer.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/ProceduralMeshes.h"
#include "platform/Log.h"
#include "platform/render/OverlayCanvas.h"
#include "platform/backend/SystemWindow.h"

namespace dunk {
namespace {

constexpr glm::vec4 kClear{0.1f, 0.1f, 0.1f, 1.0f};

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const ImageData& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

bool IsClear(Rgb c) { return std::abs(c.r - 26) <= 2 && std::abs(c.g - 26) <= 2 && std::abs(c.b - 26) <= 2; }

// Counts pixels in [x0, x1) × [y0, y1) (rows from the top) that pass `test`.
template <class Test>
int CountPixels(const ImageData& image, int x0, int y0, int x1, int y1, Test test) {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) count += test(PixelAt(image, x, y)) ? 1 : 0;
    }
    return count;
}

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        log_.SetCapture(true);
        log_.SetEcho(false);
        Open({540, 960});
    }

    // A fresh window and renderer of that size (the offscreen driver cannot resize its surface).
    void Open(glm::ivec2 size, int samples = 4, int depthBits = 24) {
        renderer_.reset();
        window_.reset();
        WindowOptions options;
        options.size = size;
        options.vsync = false;
        options.samples = samples;
        options.depthBits = depthBits;
        window_ = SystemWindow::Create(log_, options);
        if (!window_) GTEST_SKIP() << "no OpenGL ES 3 context can be created here";
        renderer_ = GlRenderer::Create(log_);
        ASSERT_NE(renderer_, nullptr) << "a GLES context exists but the renderer did not start";
        sphere_ = renderer_->CreateMesh(MakeSphere(0.5f, 48, 24));
        ASSERT_TRUE(sphere_);

        eye_ = glm::vec3(0.0f, 0.0f, 3.0f);
        frame_.clearColor = kClear;
        frame_.camera.view = glm::lookAt(eye_, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        frame_.camera.projection =
            glm::perspective(glm::radians(60.0f), static_cast<float>(size.x) / static_cast<float>(size.y), 0.1f, 50.0f);
        frame_.camera.position = eye_;
    }

    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    // World point to a pixel of the read-back image (rows from the top).
    glm::ivec2 Project(glm::vec3 world) const {
        const glm::vec4 clip = frame_.camera.projection * frame_.camera.view * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::ivec2 size = renderer_->DrawableSize();
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * size.x), static_cast<int>((0.5f - ndc.y * 0.5f) * size.y)};
    }

    // Canvas point to a pixel of the read-back image.
    glm::ivec2 CanvasPixel(glm::vec2 canvasPoint) const {
        const glm::ivec2 size = renderer_->DrawableSize();
        const glm::vec2 p = OverlayCanvas::Fit(size).ToDrawable(canvasPoint);
        return {static_cast<int>(p.x), static_cast<int>(static_cast<float>(size.y) - p.y)};
    }

    ImageData DrawAndRead() {
        renderer_->Draw(frame_);
        ImageData image;
        EXPECT_TRUE(renderer_->ReadPixels(image));
        return image;
    }

    bool Logged(LogLevel level, const std::string& part) const {
        for (const LogLine& line : log_.Captured()) {
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    int CountLogged(const std::string& part) const {
        int n = 0;
        for (const LogLine& line : log_.Captured()) n += line.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    void AddOrangeSphere(glm::vec3 at) {
        MeshInstance& ball = frame_.meshes.Add();
        ball.mesh = sphere_;
        ball.model = glm::translate(glm::mat4(1.0f), at);
        ball.color = {1.0f, 0.5f, 0.1f, 1.0f};
    }

    Log log_;
    std::unique_ptr<SystemWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    MeshId sphere_;
    glm::vec3 eye_{0.0f};
    RenderFrame frame_;
};

TEST_F(GlRendererTest, SphereTextAndOverlayLandWhereTheyProject) {
    const glm::vec3 ballAt(0.0f, -0.4f, 0.0f);
    AddOrangeSphere(ballAt);
    frame_.lightDirection = {1.0f, -1.0f, -1.0f};  // from the upper left, in front

    const glm::vec3 textAt(0.0f, 0.75f, 0.0f);
    Text3DItem text;
    text.text = "ЖЖЖ";
    text.model = glm::translate(glm::mat4(1.0f), textAt);
    text.lineHeight = 0.3f;
    text.color = {0.0f, 0.0f, 1.0f, 1.0f};
    frame_.texts.Add(text);

    OverlayItem label;
    label.kind = OverlayKind::Text;
    label.text = "ОК";  // Cyrillic
    label.center = {0.0f, 500.0f};
    label.fontSize = 80.0f;
    label.bold = true;
    label.color = {0.0f, 1.0f, 0.0f, 1.0f};
    frame_.overlay.Add(label);

    OverlayItem bar;
    bar.kind = OverlayKind::Rect;
    bar.center = {0.0f, -560.0f};
    bar.size = {200.0f, 60.0f};
    bar.color = {1.0f, 0.0f, 0.0f, 1.0f};
    frame_.overlay.Add(bar);

    const ImageData image = DrawAndRead();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    const glm::ivec2 ball = Project(ballAt);
    const Rgb center = PixelAt(image, ball.x, ball.y);
    EXPECT_GT(center.r, 120);
    EXPECT_GT(center.r, center.g);
    EXPECT_GT(center.g, center.b);
    // Lit from the upper left: that side is brighter than the lower right.
    const int offset = static_cast<int>(glm::length(glm::vec2(Project(ballAt + glm::vec3(0.3f, 0.0f, 0.0f)) - ball)));
    const Rgb litSide = PixelAt(image, ball.x - offset, ball.y - offset);
    const Rgb darkSide = PixelAt(image, ball.x + offset, ball.y + offset);
    EXPECT_GT(litSide.r, darkSide.r + 40);
    EXPECT_TRUE(IsClear(PixelAt(image, 5, 5)));
    EXPECT_TRUE(IsClear(PixelAt(image, 535, 600)));

    auto blue = [](Rgb c) { return c.b > 150 && c.r < 90 && c.g < 90; };
    const glm::ivec2 textPixel = Project(textAt);
    const int halfLine = Project(textAt - glm::vec3(0.0f, 0.15f, 0.0f)).y - textPixel.y;
    EXPECT_GT(CountPixels(image, textPixel.x - 4 * halfLine, textPixel.y - halfLine, textPixel.x + 4 * halfLine,
                          textPixel.y + halfLine, blue),
              200);
    EXPECT_EQ(CountPixels(image, 0, textPixel.y + 2 * halfLine, 540, 960, blue), 0);

    auto green = [](Rgb c) { return c.g > 150 && c.r < 90 && c.b < 90; };
    const glm::ivec2 labelPixel = CanvasPixel(label.center);
    EXPECT_GT(CountPixels(image, labelPixel.x - 60, labelPixel.y - 40, labelPixel.x + 60, labelPixel.y + 40, green), 200);
    EXPECT_EQ(CountPixels(image, 0, labelPixel.y + 60, 540, 960, green), 0);

    const glm::ivec2 barPixel = CanvasPixel(bar.center);
    const Rgb barCenter = PixelAt(image, barPixel.x, barPixel.y);
    EXPECT_EQ(barCenter.r, 255);
    EXPECT_EQ(barCenter.g, 0);
    EXPECT_EQ(barCenter.b, 0);
    // 200 canvas units wide at 0.75 pixels per unit: 75 pixels each side of the centre.
    EXPECT_EQ(PixelAt(image, barPixel.x + 72, barPixel.y).r, 255);
    EXPECT_TRUE(IsClear(PixelAt(image, barPixel.x + 78, barPixel.y)));
}

// The 3D scene at half the drawable's width and height (an exact doubling) and at a scale between is
// stretched over the whole drawable, the right way up, and shows the same picture, while the overlay
// drawn over it keeps every pixel of its own edges; in a window with samples and in one without (a
// software renderer stretches into either by a quad, a GPU into the plain one by a blit). Multisampling
// is never used on a software renderer's scene.
TEST_F(GlRendererTest, TheSceneDrawnBelowFullScaleIsStretchedWhileTheOverlayStaysSharp) {
    const glm::vec3 ballAt(0.0f, 0.2f, 0.0f);
    const glm::vec3 ballTop = ballAt + glm::vec3(0.0f, 0.4f, 0.0f);  // in the ball, not in its mirror image
    OverlayItem bar;
    bar.kind = OverlayKind::Rect;
    bar.center = {0.0f, -560.0f};
    bar.size = {200.0f, 60.0f};
    bar.color = {1.0f, 0.0f, 0.0f, 1.0f};
    frame_.overlay.Add(bar);
    const struct {
        float scale;
        glm::ivec2 sceneSize;
    } scales[] = {{0.5f, {270, 480}}, {0.75f, {405, 720}}};
    ImageData full;
    for (int windowSamples : {0, 4}) {
        SCOPED_TRACE(windowSamples);
        Open({540, 960}, windowSamples);
        if (HasFatalFailure() || IsSkipped()) return;
        frame_.meshes.Clear();
        AddOrangeSphere(ballAt);
        full = DrawAndRead();
        EXPECT_EQ(renderer_->SceneSize(), glm::ivec2(540, 960));
        const glm::ivec2 ball = Project(ballAt), top = Project(ballTop);
        EXPECT_GT(PixelAt(full, ball.x, ball.y).r, 60);
        EXPECT_GT(PixelAt(full, top.x, top.y).r, 60);
        const glm::ivec2 barPixel = CanvasPixel(bar.center);
        for (const auto& c : scales) {
            SCOPED_TRACE(c.scale);
            renderer_->SetRenderScale(c.scale);
            const ImageData scaled = DrawAndRead();
            EXPECT_EQ(renderer_->SceneSize(), c.sceneSize);
            ASSERT_EQ(scaled.width, 540);
            ASSERT_EQ(scaled.height, 960);
            long difference = 0;
            for (size_t i = 0; i < full.pixels.size(); ++i) difference += std::abs(full.pixels[i] - scaled.pixels[i]);
            EXPECT_LT(static_cast<double>(difference) / static_cast<double>(full.pixels.size()), 2.0);
            EXPECT_NEAR(PixelAt(scaled, ball.x, ball.y).r, PixelAt(full, ball.x, ball.y).r, 6);
            EXPECT_NEAR(PixelAt(scaled, top.x, top.y).r, PixelAt(full, top.x, top.y).r, 6);
            EXPECT_EQ(PixelAt(scaled, barPixel.x + 74, barPixel.y).r, 255);
            EXPECT_TRUE(IsClear(PixelAt(scaled, barPixel.x + 76, barPixel.y)));
        }
    }

    renderer_->SetRenderScale(0.1f);  // below the floor: clamped
    EXPECT_FLOAT_EQ(renderer_->RenderScale(), GlRenderer::kMinRenderScale);
    if (renderer_->SoftwareRenderer()) {
        renderer_->SetSceneSamples(4);
        EXPECT_LE(renderer_->SceneSamples(), renderer_->MaxSamples());
    }
    renderer_->SetSceneSamples(renderer_->MaxSamples());
    const ImageData sampled = DrawAndRead();
    const glm::ivec2 ball = Project(ballAt);
    EXPECT_NEAR(PixelAt(sampled, ball.x, ball.y).r, PixelAt(full, ball.x, ball.y).r, 6);
    EXPECT_FALSE(Logged(LogLevel::Error, "GL error"));
    EXPECT_FALSE(Logged(LogLevel::Error, "refused"));
}

// At full scale the scene goes straight into a window that has depth, and looks as it does through the
// scene's own target (in a window without depth, or below full scale): the nearer of two balls hides the
// farther one drawn after it.
TEST_F(GlRendererTest, AtFullScaleTheSceneGoesStraightIntoAWindowWithDepthAndLooksTheSame) {
    const glm::vec3 nearAt(0.0f, 0.0f, 1.0f);
    auto drawBalls = [&] {
        frame_.meshes.Clear();
        AddOrangeSphere(nearAt);
        AddOrangeSphere(glm::vec3(0.0f, 0.0f, 0.0f));
        frame_.meshes[1].model = glm::scale(glm::mat4(1.0f), glm::vec3(1.2f));
        frame_.meshes[1].color = {0.1f, 0.3f, 1.0f, 1.0f};
        return DrawAndRead();
    };
    Open({540, 960}, 0);
    if (HasFatalFailure() || IsSkipped()) return;
    const ImageData straight = drawBalls();
    EXPECT_TRUE(renderer_->SceneDrawnIntoWindow());
    EXPECT_EQ(renderer_->SceneSize(), glm::ivec2(540, 960));
    const Rgb front = PixelAt(straight, Project(nearAt).x, Project(nearAt).y);
    EXPECT_GT(front.r, front.b);
    renderer_->SetRenderScale(0.5f);
    drawBalls();
    EXPECT_FALSE(renderer_->SceneDrawnIntoWindow());
    EXPECT_EQ(renderer_->SceneSize(), glm::ivec2(270, 480));
    renderer_->SetRenderScale(1.0f);
    const ImageData back = drawBalls();
    EXPECT_TRUE(renderer_->SceneDrawnIntoWindow());
    EXPECT_TRUE(back.pixels == straight.pixels);

    Open({540, 960}, 0, 0);
    if (HasFatalFailure() || IsSkipped()) return;
    const ImageData throughTarget = drawBalls();
    EXPECT_FALSE(renderer_->SceneDrawnIntoWindow());
    EXPECT_EQ(renderer_->SceneSize(), glm::ivec2(540, 960));
    ASSERT_EQ(throughTarget.pixels.size(), straight.pixels.size());
    int largest = 0;
    for (size_t i = 0; i < straight.pixels.size(); ++i) {
        largest = std::max(largest, std::abs(straight.pixels[i] - throughTarget.pixels[i]));
    }
    EXPECT_LE(largest, 1);
    EXPECT_FALSE(Logged(LogLevel::Error, "GL error"));
}

// A still backdrop is drawn once and each frame starts from its picture, depth and all, in the scene's
// target below full scale and in the window at full scale: a ball behind it stays hidden where the
// backdrop is in front, and whatever the backdrop was drawn from changing (the camera, a still mesh
// moving) shows in the very next frame.
TEST_F(GlRendererTest, AStillBackdropIsKeptWhileUnchangedAndDrawnAgainWhenItChanges) {
    Open({540, 960}, 0);
    if (HasFatalFailure() || IsSkipped()) return;
    const glm::mat4 wallAt = glm::scale(glm::mat4(1.0f), glm::vec3(1.2f));
    const glm::vec3 ballAt(0.45f, 0.0f, -0.6f);  // partly behind the wall
    const glm::mat4 view = frame_.camera.view;
    auto setUp = [&](bool still, const glm::mat4& wall, const glm::mat4& cameraView, float ballStep = 0.0f) {
        frame_.meshes.Clear();
        AddOrangeSphere(ballAt + glm::vec3(0.0f, ballStep, 0.0f));
        MeshInstance& backdrop = frame_.meshes.Add();
        backdrop.mesh = sphere_;
        backdrop.model = wall;
        backdrop.color = {0.1f, 0.3f, 1.0f, 1.0f};
        backdrop.still = still;
        frame_.camera.view = cameraView;
    };
    auto differs = [](const ImageData& a, const ImageData& b) {
        int largest = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
        return largest;
    };
    const struct {
        const char* change;
        glm::mat4 wall, view;
    } cases[] = {
        {"the still mesh moves", glm::translate(glm::mat4(1.0f), glm::vec3(-0.3f, 0.0f, 0.0f)) * wallAt, view},
        {"the camera turns", wallAt, glm::rotate(view, 0.1f, glm::vec3(0.0f, 1.0f, 0.0f))},
    };
    for (const float scale : {0.5f, 1.0f}) for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        SCOPED_TRACE(scale);
        renderer_->SetRenderScale(scale);
        setUp(false, wallAt, view);
        const ImageData before = DrawAndRead();
        setUp(false, c.wall, c.view);
        const ImageData after = DrawAndRead();
        ASSERT_GT(differs(before, after), 20);

        // The ball goes on moving over the kept backdrop: each frame as if drawn whole.
        const int drawnEachFrame[] = {2, 2, 1, 1};  // remembered, then kept (drawn with the ball), then copied
        std::vector<ImageData> whole;
        for (size_t i = 0; i < std::size(drawnEachFrame); ++i) {
            setUp(false, wallAt, view, 0.1f * static_cast<float>(i));
            whole.push_back(DrawAndRead());
        }
        for (size_t i = 0; i < std::size(drawnEachFrame); ++i) {
            SCOPED_TRACE(i);
            setUp(true, wallAt, view, 0.1f * static_cast<float>(i));
            const ImageData kept = DrawAndRead();
            EXPECT_EQ(renderer_->Stats().meshInstances, drawnEachFrame[i]);
            EXPECT_EQ(renderer_->SceneDrawnIntoWindow(), scale == 1.0f);
            EXPECT_LE(differs(kept, whole[i]), 1);
        }
        const glm::ivec2 hidden = Project(ballAt + glm::vec3(-0.3f, 0.0f, 0.0f));
        const Rgb behind = PixelAt(before, hidden.x, hidden.y);
        EXPECT_GT(behind.b, behind.r);  // the wall's blue, the ball behind it hidden

        setUp(true, c.wall, c.view);
        EXPECT_LE(differs(DrawAndRead(), after), 1);  // drawn whole again
        EXPECT_EQ(renderer_->Stats().meshInstances, 2);
    }
    EXPECT_FALSE(Logged(LogLevel::Error, "GL error"));
    EXPECT_FALSE(Logged(LogLevel::Info, "backdrop cannot be copied"));
}

// An unlit mesh shows its colour as it is, the same on the side away from the light as on the side facing it.
TEST_F(GlRendererTest, AnUnlitMeshShowsItsColourAsItIs) {
    const glm::vec3 ballAt(0.0f, 0.0f, 0.0f);
    AddOrangeSphere(ballAt);
    frame_.meshes[0].lit = false;
    frame_.lightDirection = {1.0f, -1.0f, -1.0f};
    const ImageData image = DrawAndRead();
    const glm::ivec2 ball = Project(ballAt);
    const int offset = static_cast<int>(glm::length(glm::vec2(Project(ballAt + glm::vec3(0.3f, 0.0f, 0.0f)) - ball)));
    for (const glm::ivec2 at : {ball, ball - glm::ivec2(offset), ball + glm::ivec2(offset)}) {
        const Rgb c = PixelAt(image, at.x, at.y);
        EXPECT_EQ(c.r, 255);
        EXPECT_NEAR(c.g, 128, 1);
        EXPECT_NEAR(c.b, 26, 1);
    }
}

TEST_F(GlRendererTest, OverlayIsLetterboxedIntoAWideWindow) {
    Open({960, 540});
    ASSERT_EQ(renderer_->DrawableSize(), glm::ivec2(960, 540));

    OverlayItem canvas;
    canvas.kind = OverlayKind::Rect;
    canvas.size = {OverlayCanvas::kWidth, OverlayCanvas::kHeight};
    canvas.color = {0.0f, 0.0f, 1.0f, 1.0f};
    frame_.overlay.Add(canvas);
    OverlayItem corner;
    corner.kind = OverlayKind::Rect;
    corner.center = {-340.0f, 620.0f};
    corner.size = {40.0f, 40.0f};
    corner.color = {1.0f, 0.0f, 0.0f, 1.0f};
    corner.depth = 1;
    frame_.overlay.Add(corner);

    const ImageData image = DrawAndRead();
    ASSERT_EQ(image.width, 960);
    // 540 / 1280 pixels per unit: the canvas is 303.75 pixels wide, centred, with bars left and right.
    const int left = static_cast<int>(std::ceil(480.0f - 0.5f * 720.0f * 540.0f / 1280.0f));
    EXPECT_TRUE(IsClear(PixelAt(image, left - 3, 270)));
    EXPECT_EQ(PixelAt(image, left + 3, 270).b, 255);
    EXPECT_TRUE(IsClear(PixelAt(image, 960 - left + 2, 270)));
    EXPECT_EQ(PixelAt(image, 480, 2).b, 255);
    const glm::ivec2 cornerPixel = CanvasPixel(corner.center);
    EXPECT_EQ(PixelAt(image, cornerPixel.x, cornerPixel.y).r, 255);
    EXPECT_EQ(PixelAt(image, cornerPixel.x, cornerPixel.y).b, 0);
}

TEST_F(GlRendererTest, MirroredCameraStillShowsTheNearSide) {
    // Light from the camera: the near side is fully lit, the far side (seen from inside) would be dark.
    frame_.lightDirection = {0.0f, 0.0f, -1.0f};
    frame_.ambientColor = {0.1f, 0.1f, 0.1f};
    AddOrangeSphere(glm::vec3(0.0f));
    const ImageData normal = DrawAndRead();
    frame_.camera.view = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * frame_.camera.view;
    const ImageData mirrored = DrawAndRead();

    const glm::ivec2 center = Project(glm::vec3(0.0f));
    const Rgb a = PixelAt(normal, center.x, center.y);
    const Rgb b = PixelAt(mirrored, center.x, center.y);
    EXPECT_GT(a.r, 200);
    EXPECT_NEAR(b.r, a.r, 3);
    EXPECT_NEAR(b.g, a.g, 3);
}

TEST_F(GlRendererTest, TextIsRasterisedOncePerTextAndSize) {
    Text3DItem& text = frame_.texts.Add();
    text.text = "Level 1";
    text.lineHeight = 0.2f;
    renderer_->Draw(frame_);
    renderer_->Draw(frame_);
    EXPECT_EQ(renderer_->Stats().textTexturesMade, 1);

    frame_.texts[0].color = {1.0f, 0.0f, 0.0f, 1.0f};  // a tint, not a new texture
    renderer_->Draw(frame_);
    EXPECT_EQ(renderer_->Stats().textTexturesMade, 1);

    frame_.texts[0].text = "Level 2";
    renderer_->Draw(frame_);
    EXPECT_EQ(renderer_->Stats().textTexturesMade, 2);

    OverlayItem label;
    label.kind = OverlayKind::Text;
    label.text = "Level 2";
    label.fontSize = 30.0f;
    frame_.overlay.Add(label);
    renderer_->Draw(frame_);
    renderer_->Draw(frame_);
    EXPECT_EQ(renderer_->Stats().textTexturesMade, 3);

    // Unused texts are freed after a while instead of piling up.
    frame_.ClearLists();
    for (int i = 0; i < 400; ++i) renderer_->Draw(frame_);
    EXPECT_EQ(renderer_->Stats().textTexturesCached, 0);
}

// A text that pops in is drawn at a new size every frame: those sizes go once they hold more than a few
// megabytes, oldest first, while a text drawn every frame is never made again.
TEST_F(GlRendererTest, PoppingTextSizesDoNotPileUp) {
    OverlayItem steady;
    steady.kind = OverlayKind::Text;
    steady.text = "SCORE";
    steady.fontSize = 40.0f;
    frame_.overlay.Add(steady);
    OverlayItem pop = steady;
    pop.text = "BASKETS ADD SECONDS";
    frame_.overlay.Add(pop);
    constexpr int kFrames = 120;  // two sweeps; each size is younger than the age at which texts go anyway
    for (int i = 0; i < kFrames; ++i) {
        frame_.overlay[1].fontSize = 150.0f + 2.0f * static_cast<float>(i);  // a new pixel size each frame
        renderer_->Draw(frame_);
    }
    renderer_->Draw(frame_);  // the last size again: counts what the last sweep kept
    EXPECT_EQ(renderer_->Stats().textTexturesMade, 1 + kFrames);  // the steady text once, each size once
    EXPECT_LT(renderer_->Stats().textTexturesCached, 20);         // of 121 made, all still young
}

// The budget holds after every frame, not only after the sweeps that age texts out: between two sweeps
// a text growing in would otherwise hold every size it passed through.
TEST_F(GlRendererTest, PoppingTextSizesStayWithinTheBudgetEveryFrame) {
    OverlayItem pop;
    pop.kind = OverlayKind::Text;
    pop.text = "BASKETS ADD SECONDS";
    frame_.overlay.Add(pop);
    size_t mostBytes = 0;
    for (int i = 0; i < 50; ++i) {  // fewer frames than a sweep's period
        frame_.overlay[0].fontSize = 100.0f + 4.0f * static_cast<float>(i);
        renderer_->Draw(frame_);
        EXPECT_LE(renderer_->Stats().textTextureBytes, GlRenderer::kTextCacheBudgetBytes) << "frame " << i;
        mostBytes = std::max(mostBytes, renderer_->Stats().textTextureBytes);
    }
    EXPECT_GT(mostBytes, GlRenderer::kTextCacheBudgetBytes / 2);  // the sizes did reach the budget
    EXPECT_LT(renderer_->Stats().textTexturesCached, 50);
}

// A text drawn at a scale of its image (a pop) is that one image, and its outline that one outline,
// drawn larger or smaller: the pixels it covers follow the scale, around the same centre.
TEST_F(GlRendererTest, AScaledTextIsDrawnFromOneImageAtEveryScale) {
    OverlayItem text;
    text.kind = OverlayKind::Text;
    text.text = "+2";
    text.fontSize = 200.0f;
    text.bold = true;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    OverlayItem ring = text;
    ring.color = {1.0f, 0.0f, 0.0f, 1.0f};
    ring.outlineWidth = 8.0f;
    frame_.overlay.Add(ring);
    frame_.overlay.Add(text);
    // The columns and rows (from the top) that something of the text or its outline covers.
    struct Span {
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    const auto drawnAt = [&](float scale) {
        frame_.overlay[0].drawScale = frame_.overlay[1].drawScale = scale;
        const ImageData image = DrawAndRead();
        Span span;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (PixelAt(image, x, y).r < 128) continue;
                span = {std::min(span.left, x), std::max(span.right, x), std::min(span.top, y), std::max(span.bottom, y)};
            }
        }
        return span;
    };
    const Span small = drawnAt(0.4f);
    const int made = renderer_->Stats().textTexturesMade;
    EXPECT_EQ(made, 2) << "the text's image and its outline's";
    std::vector<std::pair<float, Span>> spans;
    for (float scale : {0.55f, 0.7f, 0.85f, 1.1f, 0.95f}) spans.emplace_back(scale, drawnAt(scale));
    EXPECT_EQ(renderer_->Stats().textTexturesMade, made) << "no size is rasterised again";

    const Span whole = drawnAt(1.0f);  // texel for texel
    ASSERT_GT(whole.right - whole.left, 40);
    spans.emplace_back(0.4f, small);
    const glm::ivec2 centre = CanvasPixel({0.0f, 0.0f});
    for (const auto& [scale, span] : spans) {
        EXPECT_NEAR(span.right - span.left, scale * static_cast<float>(whole.right - whole.left), 3.0f) << scale;
        EXPECT_NEAR(span.bottom - span.top, scale * static_cast<float>(whole.bottom - whole.top), 3.0f) << scale;
        EXPECT_NEAR((span.left + span.right) / 2, (whole.left + whole.right) / 2, 2) << scale;
        EXPECT_NEAR((span.top + span.bottom) / 2, (whole.top + whole.bottom) / 2, 2) << scale;
    }
    EXPECT_NEAR((whole.left + whole.right) / 2, centre.x, 20);
}

TEST_F(GlRendererTest, TextLargerThanItsRectangleShrinksIntoIt) {
    OverlayItem label;
    label.kind = OverlayKind::Text;
    label.text = "ПОЧАТИ З ПОЧАТКУ";
    label.fontSize = 45.0f;
    label.bold = true;
    label.size = {240.0f, 63.0f};  // about half the text's width at that size
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    frame_.overlay.Add(label);
    const glm::ivec2 low = CanvasPixel(-label.size * 0.5f);
    const glm::ivec2 high = CanvasPixel(label.size * 0.5f);  // rows from the top: high.y < low.y
    auto lit = [](Rgb c) { return c.r > 128; };
    const auto count = [&](const ImageData& image, bool inside) {
        const int all = CountPixels(image, 0, high.y, image.width, low.y + 1, lit);
        const int in = CountPixels(image, low.x, high.y, high.x + 1, low.y + 1, lit);
        return inside ? in : all - in;
    };
    ImageData image = DrawAndRead();
    EXPECT_GT(count(image, true), 200) << "the text is drawn";
    EXPECT_EQ(count(image, false), 0) << "and stays inside its rectangle";

    frame_.overlay[0].size = {0.0f, 0.0f};  // no rectangle: drawn at its own size, wider than before
    image = DrawAndRead();
    EXPECT_GT(count(image, false), 200);
    EXPECT_FALSE(Logged(LogLevel::Error, "no glyph"));
}

// An outline item rings its text by the outline's width on each side and, listed first, lies under it.
TEST_F(GlRendererTest, AnOutlineRingsItsTextByItsWidthAndLiesUnderIt) {
    OverlayItem text;
    text.kind = OverlayKind::Text;
    text.text = "I";
    text.fontSize = 120.0f;
    text.bold = true;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    OverlayItem ring = text;
    ring.color = {1.0f, 0.0f, 0.0f, 1.0f};
    ring.outlineWidth = 12.0f;
    frame_.overlay.Add(ring);
    frame_.overlay.Add(text);
    const int width = CanvasPixel({12.0f, 0.0f}).x - CanvasPixel({0.0f, 0.0f}).x;  // the outline in pixels
    ASSERT_GE(width, 4);
    const ImageData image = DrawAndRead();
    const int row = CanvasPixel({0.0f, 0.0f}).y;
    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto red = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    int left = -1, right = -1;
    for (int x = 0; x < image.width; ++x) {
        if (!white(PixelAt(image, x, row))) continue;
        if (left < 0) left = x;
        right = x;
    }
    ASSERT_GE(left, 0) << "the text shows over its outline";
    EXPECT_EQ(CountPixels(image, left, row, right + 1, row + 1, red), 0) << "no outline over the text";
    // Left and right of the stroke: outline for its width (less the glyph's soft edge), then nothing.
    EXPECT_GE(CountPixels(image, left - width, row, left, row + 1, red), width - 2);
    EXPECT_GE(CountPixels(image, right + 1, row, right + 1 + width, row + 1, red), width - 2);
    EXPECT_EQ(CountPixels(image, 0, row, left - width - 2, row + 1, red), 0);
    EXPECT_EQ(CountPixels(image, right + width + 3, row, image.width, row + 1, red), 0);
}

TEST_F(GlRendererTest, ABusyFrameTakesFewDrawCalls) {
    const MeshId meshes[] = {sphere_, renderer_->CreateMesh(MakeBox({1.0f, 1.0f, 1.0f})),
                             renderer_->CreateMesh(MakeTorus(0.3f, 0.03f)), renderer_->CreateMesh(MakeNet(0.3f, 0.2f, 0.4f)),
                             renderer_->CreateMesh(MakeCylinder(0.1f, 1.0f)), renderer_->CreateMesh(MakeFloorQuad(4.0f, 4.0f))};
    ImageData white{2, 2, std::vector<uint8_t>(16, 255)};
    const TextureId textures[] = {TextureId(), renderer_->CreateTexture(white), renderer_->CreateTexture(white)};
    for (int i = 0; i < 30; ++i) {
        MeshInstance& item = frame_.meshes.Add();
        item.mesh = meshes[i % 6];
        item.texture = textures[i % 3];
        item.model = glm::translate(glm::mat4(1.0f), glm::vec3((i % 5) * 0.4f - 0.8f, (i / 5) * 0.3f - 0.8f, -2.0f));
        item.castsShadow = i % 2 == 0;
    }
    for (int i = 0; i < 10; ++i) {
        Text3DItem& text = frame_.texts.Add();
        text.text = "Text " + std::to_string(i);
        text.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, i * 0.1f, 0.0f));
    }
    for (int i = 0; i < 20; ++i) {
        OverlayItem& item = frame_.overlay.Add();
        item.kind = i % 4 == 0 ? OverlayKind::Text : OverlayKind::Rect;
        item.text = "Button " + std::to_string(i);
        item.center = {0.0f, i * 50.0f - 500.0f};
        item.size = {300.0f, 40.0f};
        item.depth = i % 3;
    }
    renderer_->Draw(frame_);
    EXPECT_EQ(renderer_->Stats().meshInstances, 30);
    EXPECT_LE(renderer_->Stats().drawCalls, 50);
    EXPECT_FALSE(Logged(LogLevel::Error, "GL error"));
}

TEST_F(GlRendererTest, ScreenshotWritesTheFrameAsPng) {
    AddOrangeSphere(glm::vec3(0.0f));
    const ImageData image = DrawAndRead();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "dunk_gl_renderer_test.png";
    ASSERT_TRUE(renderer_->Screenshot(path.string()));

    int w = 0, h = 0, channels = 0;
    stbi_uc* png = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, image.width);
    EXPECT_EQ(h, image.height);
    const glm::ivec2 c = Project(glm::vec3(0.0f));
    const size_t at = (static_cast<size_t>(c.y) * w + c.x) * 4;
    EXPECT_EQ(png[at], image.At(c.x, c.y)[0]);
    EXPECT_EQ(png[at + 3], 255);  // opaque, whatever the framebuffer's alpha
    stbi_image_free(png);
    std::filesystem::remove(path);

    EXPECT_FALSE(renderer_->Screenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(Logged(LogLevel::Error, "/nonexistent-folder/shot.png"));
}

TEST_F(GlRendererTest, BadMeshesTexturesAndIdsAreRefusedAndLoggedOnce) {
    MeshData broken = MakeSphere(1.0f, 8, 4);
    broken.indices.back() = static_cast<uint32_t>(broken.vertices.size());
    EXPECT_FALSE(renderer_->CreateMesh(broken));
    EXPECT_FALSE(renderer_->CreateMesh(MeshData{}));
    EXPECT_FALSE(renderer_->CreateTexture(ImageData{4, 4, std::vector<uint8_t>(10, 0)}));
    EXPECT_TRUE(Logged(LogLevel::Error, "Mesh not created"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Texture not created"));

    frame_.lightDirection = {0.0f, 0.0f, -1.0f};
    frame_.meshes.Add().mesh = MeshId(999);
    AddOrangeSphere(glm::vec3(0.0f));
    frame_.meshes[1].texture = TextureId(777);
    const ImageData first = DrawAndRead();
    DrawAndRead();
    EXPECT_EQ(CountLogged("mesh that does not exist"), 1);
    EXPECT_EQ(CountLogged("texture that does not exist"), 1);
    // The valid sphere is still drawn, plain.
    const glm::ivec2 c = Project(glm::vec3(0.0f));
    EXPECT_GT(PixelAt(first, c.x, c.y).r, 120);

    renderer_->DestroyMesh(sphere_);
    const ImageData after = DrawAndRead();
    EXPECT_TRUE(IsClear(PixelAt(after, c.x, c.y)));
}

}  // namespace
}  // namespace dunk
