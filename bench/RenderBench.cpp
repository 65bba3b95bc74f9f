// Frames per second of the OpenGL ES renderer on a game-sized frame (about 30 meshes, 10 3D texts and
// 20 overlay items) at 540 × 960 in an offscreen window, and the cost of generating the assets.
// On llvmpipe the thread count matters: compare LP_NUM_THREADS unset with LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/ProceduralMeshes.h"
#include "assets/ProceduralTextures.h"
#include "assets/SynthSounds.h"
#include "platform/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/backend/SystemWindow.h"

namespace dunk {
namespace {

// Builds a fixed set of meshes and textures, fills one reusable frame description with a synthetic
// scene that depends only on the tick number, and times how long drawing and presenting it takes.
// MakeCourt uploads the assets before the timed loop, and the returned ids are what FillFrame puts
// into the frame on each pass. Two further benchmarks run the sound and texture generators on
// their own, with no window or renderer.
struct Court {
    MeshId ball, floor, rim, net, board, pole;
    TextureId ballSkin, courtLines, boardFace, button, pause;
};

Court MakeCourt(Renderer& renderer) {
    Court c{};
    c.ball = renderer.CreateMesh(MakeSphere(0.1f));
    c.floor = renderer.CreateMesh(MakeFloorQuad(6.0f, 8.0f));
    c.rim = renderer.CreateMesh(MakeTorus(0.19f, 0.012f));
    c.net = renderer.CreateMesh(MakeNet(0.18f, 0.11f, 0.35f));
    c.board = renderer.CreateMesh(MakeBox({1.0f, 1.0f, 1.0f}));
    c.pole = renderer.CreateMesh(MakeCylinder(0.04f, 1.0f));
    c.ballSkin = renderer.CreateTexture(MakeBallTexture());
    c.courtLines = renderer.CreateTexture(MakeCourtTexture());
    c.boardFace = renderer.CreateTexture(MakeBackboardTexture());
    c.button = renderer.CreateTexture(MakeRoundButtonTexture());
    c.pause = renderer.CreateTexture(MakeIconTexture(Icon::Pause));
    return c;
}

// The scale applies to the model first and the translation second, so the position is in world
// units whatever the scale. Swapped, a scale of 1.7 in y would also lift a pole placed at 0.5 to
// 0.85.
glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// The game's view: camera at (-0.6, 1.2, -3.8) pitched 4 degrees down, 65 degrees field of view,
// mirrored so +x shows to the right when looking along +z.
void FillFrame(RenderFrame& frame, const Court& c, int tick) {
    const glm::vec3 eye(-0.6f, 1.2f, -3.8f);
    const float pitch = glm::radians(4.0f);
    frame.clearColor = {0.1f, 0.12f, 0.2f, 1.0f};
    // lookAt along +z puts +x on the left, so x is negated after the view transform. The negative
    // determinant also reverses the winding of triangles on screen.
    frame.camera.view = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) *
                        glm::lookAt(eye, eye + glm::vec3(0.0f, -std::sin(pitch), std::cos(pitch)), glm::vec3(0.0f, 1.0f, 0.0f));
    frame.camera.projection = glm::perspective(glm::radians(65.0f), 540.0f / 960.0f, 0.1f, 100.0f);
    frame.camera.position = eye;
    // The same frame object serves every iteration, so the previous tick's items have to go before
    // new ones are added.
    frame.ClearLists();

    auto mesh = [&](MeshId id, TextureId texture, glm::mat4 model, glm::vec4 color, bool shadow) {
        MeshInstance& item = frame.meshes.Add();
        item.mesh = id;
        item.texture = texture;
        item.model = model;
        item.color = color;
        item.castsShadow = shadow;
    };
    // Swings between -0.25 and 0.25 over about 314 ticks (2π / 0.02). Rim and net share it so that
    // they move together.
    const float slide = 0.25f * std::sin(static_cast<float>(tick) * 0.02f);
    mesh(c.floor, c.courtLines, At({0.0f, 0.0f, -1.5f}), glm::vec4(1.0f), false);
    mesh(c.board, c.boardFace, At({0.0f, 1.35f, 0.93f}, {1.8f, 1.05f, 0.04f}), glm::vec4(1.0f), false);
    mesh(c.pole, TextureId(), At({0.0f, 0.5f, 1.1f}, {1.0f, 1.7f, 1.0f}), {0.3f, 0.3f, 0.35f, 1.0f}, true);
    mesh(c.rim, TextureId(), At({slide, 1.0f, 0.6f}), {1.0f, 0.35f, 0.05f, 1.0f}, false);
    mesh(c.net, TextureId(), At({slide, 0.99f, 0.6f}), glm::vec4(1.0f), false);
    // Four boxes at x = -2.8, -0.9, 1.0 and 2.9. With the five meshes above and the 21 balls
    // below, the frame holds 30.
    for (int i = 0; i < 4; ++i) mesh(c.board, TextureId(), At({-2.8f + 1.9f * i, 0.6f, 2.0f}, {1.5f, 1.2f, 0.1f}), {0.2f, 0.25f, 0.5f, 1.0f}, false);
    // Balls in flight and spent balls rolling away.
    for (int i = 0; i < 21; ++i) {
        // Each ball runs 7 ticks ahead of the one before, so they are spread over the bounce. The
        // absolute sine keeps y between 0.1 and 1.3.
        const float t = static_cast<float>(tick + i * 7) * 0.01f;
        const glm::vec3 p(-1.0f + 0.08f * i, 0.1f + std::abs(std::sin(t * 3.0f + i)) * 1.2f, -1.9f + 0.12f * i);
        mesh(c.ball, c.ballSkin, At(p), glm::vec4(1.0f), true);
    }

    // Text 0 counts from 40 down to 1 and wraps: tick 2399 gives 40 - 39 = 1, tick 2400 gives 40
    // again.
    for (int i = 0; i < 10; ++i) {
        Text3DItem& text = frame.texts.Add();
        // One text changes once a second at 60 frames a second, like the level clock.
        text.text = i == 0 ? std::to_string(40 - (tick / 60) % 40) : "Level " + std::to_string(i);
        // Two rows of five: i % 5 picks the column and the integer division i / 5 the row, so i =
        // 7 lands at x = 0.0, y = 1.55.
        text.model = glm::translate(glm::mat4(1.0f), glm::vec3(-0.7f + 0.35f * (i % 5), 1.75f - 0.2f * (i / 5), 0.9f));
        text.lineHeight = 0.12f;
        text.color = {0.1f, 0.2f, 0.9f, 1.0f};
    }

    for (int i = 0; i < 20; ++i) {
        OverlayItem& item = frame.overlay.Add();
        const int kind = i % 4;
        // Kinds 2 and 3 both become images, which gives 5 texts, 5 rectangles and 10 images.
        item.kind = kind == 0 ? OverlayKind::Text : (kind == 1 ? OverlayKind::Rect : OverlayKind::Image);
        item.center = {-270.0f + 180.0f * (i % 4), 560.0f - 60.0f * (i / 4)};
        item.size = {120.0f, 48.0f};
        item.texture = kind == 2 ? c.button : c.pause;
        item.text = "Score " + std::to_string(i);
        item.fontSize = 32.0f;
        item.color = {1.0f, 1.0f, 1.0f, kind == 1 ? 0.5f : 1.0f};
        item.depth = i;
    }
}

void BM_DrawGameFrame(benchmark::State& state) {
    // Must be set before the window is created, since SDL picks its video driver at
    // initialisation. The final 1 overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log log;
    log.SetEcho(false);
    WindowOptions options;
    options.vsync = false;
    auto window = SystemWindow::Create(log, options);
    if (!window) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    // Declared after the window, so it is destroyed first, while the window still exists.
    auto renderer = GlRenderer::Create(log);
    if (!renderer) {
        state.SkipWithError("the renderer did not start");
        return;
    }
    const Court court = MakeCourt(*renderer);
    RenderFrame frame;
    int tick = 0;
    // FillFrame is inside the timed loop, so building the strings and matrices counts towards the
    // frame time.
    for (auto _ : state) {
        FillFrame(frame, court, tick++);
        renderer->Draw(frame);
        window->SwapBuffers();
        renderer->Finish();
    }
    // kIsRate divides the iteration count by the elapsed time, which is wall time here because of
    // UseRealTime.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    state.counters["meshes"] = renderer->Stats().meshInstances;
    // getenv returns null for an unset variable, and a null pointer must not reach the string
    // concatenation.
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("LP_NUM_THREADS=") + (threads != nullptr ? threads : "unset"));
}
// Wall time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(BM_DrawGameFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_GenerateAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        size_t samples = 0;
        // The braced list needs one common type, so a generator added here must have the same
        // signature as the others.
        for (auto make : {MakeBounceSound, MakeRimSound, MakeNetSound, MakeScoreSound, MakeHornSound, MakeBuzzerSound,
                          MakeCheerSound, MakeBooSound, MakeApplauseSound, MakeExtraTimeSound, MakeTickSound,
                          MakeBellSound, MakeCrowdLoop}) {
            samples += make().samples.size();
        }
        // Keeps the sum observable, so the compiler cannot drop it as unused.
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK(BM_GenerateAllSounds)->Unit(benchmark::kMillisecond);

void BM_GenerateTextures(benchmark::State& state) {
    for (auto _ : state) {
        // The temporaries live until the end of the full expression, so all four pixel buffers can
        // be in memory at once.
        size_t bytes = MakeBallTexture().pixels.size() + MakeCourtTexture().pixels.size() +
                       MakeBackboardTexture().pixels.size() + MakeRoundButtonTexture().pixels.size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_GenerateTextures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dunk
