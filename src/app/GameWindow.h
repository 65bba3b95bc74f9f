#pragma once
// The game in a window: the system window with its GLES 3 context, the OpenGL ES renderer with the game's
// assets, the scene renderer that turns the engine's state into frames, and the sound device attached
// to the engine's audio service. App::Frame() calls BeginFrame before the engine's frame and EndFrame
// after it. Made only for windowed runs; headless runs never touch SDL video, GL or the mixer.
//
// Start-up: with `warmStart` the first picture is presented before the game's assets exist; they are made
// and uploaded over the following frames in slices of kPrepareSliceSeconds (the engine's PreparedShare
// tells a loading screen how far), while the sound device is opened on a helper thread, so neither a
// slow device probe nor texture generation delays the first frame. Without it all is ready on return.
//
// Frame pacing (`paced`): a frame that would look exactly like the one on screen is not drawn again, and
// where the swap does not wait for the display the FramePacer holds frames to its refresh rate.
//
// Quality: the 3D scene is drawn at a render scale of the drawable and multisampled only where the GPU
// affords it (never on a software renderer); the overlay always at full resolution. With `adaptive` the
// RenderScaleController moves both to hold the refresh period; without it (fixed frame times: screenshots,
// benchmarks) the scale depends on the drawable's size and the kind of GPU only.
//
// Lifetime: made after the engine and destroyed before it (it detaches the sound from the engine's audio
// service; the renderer goes before the window whose context it uses).
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/backend/MonotonicClock.h"
#include "platform/backend/WindowEvents.h"
#include "platform/render/RenderScaleController.h"
#include "platform/view/SceneRenderer.h"
#include "platform/window/FramePacer.h"

namespace dunk {

class Engine;
class GlRenderer;
class Log;
class SoundDevice;
class SystemWindow;
struct ImageData;

struct GameWindowOptions {
    glm::ivec2 size{540, 960};  // window points
    bool vsync = true;
    bool sound = true;
    int samples = 4;         // the 3D scene's multisampling where the GPU affords it, samples per pixel
    bool adaptive = false;   // the render scale follows the frame budget (real-time play)
    bool warmStart = false;  // first picture first, assets and sound device after it (see above)
    bool paced = false;      // skip unchanged frames, cap at the refresh rate (real-time play)
};

class GameWindow {
public:
    // The longest frame time handed to the engine, in seconds: a stall (a dragged window, a slow disk) is
    // played as one slow frame, not as a jump.
    static constexpr double kMaxFrameSeconds = 0.1;
    // What a trip to the background asks of the scene: the operation, on the overlay root of the game
    // scenes, that pauses where a pause is possible.
    static constexpr const char* kOverlayRoot = "GuiController";
    static constexpr const char* kBackgroundOperation = "PauseOnFocusLoss";
    // Preparation work per frame during a warm start, seconds (one asset may take longer).
    static constexpr double kPrepareSliceSeconds = 0.008;

    // Null, with the reason logged, when no window or GLES 3 renderer can be made.
    static std::unique_ptr<GameWindow> Open(Engine& engine, Log& log, const GameWindowOptions& options = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Reads the window's events into the engine (pointer when `takePointer`, back key, quit, size) and
    // pauses play when the window goes to the background. Returns the real seconds since the last call,
    // capped at kMaxFrameSeconds (1/60 on the first call).
    double BeginFrame(bool takePointer = true);
    // Draws the engine's current state and presents it (unless paced and unchanged), then goes on with the
    // start-up preparation and waits for the frame's slot when paced.
    void EndFrame();
    // Every asset and sound is ready (always true without a warm start).
    bool Prepared() const { return nextStep_ >= StepCount() && !pendingSound_.valid(); }
    uint64_t DrawnFrames() const { return drawnFrames_; }
    uint64_t SkippedFrames() const { return skippedFrames_; }

    // Draws the last frame again and reads it back (rows top to bottom) or writes it as a PNG.
    bool ReadLastFrame(ImageData& out);
    bool Screenshot(const std::string& path);

    // What losing the window means: the scene pauses play if a pause is possible there.
    static void PauseForBackground(Engine& engine);

    const WindowEvents& LastEvents() const { return events_; }
    SystemWindow& Window() { return *window_; }
    GlRenderer& Renderer() { return *renderer_; }
    SceneRenderer& Scene() { return scene_; }
    SoundDevice* Sound() { return audio_.get(); }

private:
    GameWindow(Engine& engine, Log& log, const GameWindowOptions& options);
    size_t StepCount() const;
    float StepWeight(size_t step) const;
    void RunStep(size_t step);
    // Prepares until `seconds` have passed (at least one step); a negative budget prepares everything.
    void Prepare(double seconds);
    void AttachSound(std::unique_ptr<SoundDevice> audio);
    // Textures for the images the engine made since the last frame (advert creatives).
    void UploadNewImages();
    // Hands the controller's choice to the renderer and logs it.
    void ApplyQuality();
    // Hands the window's safe-area insets to the engine in drawable pixels when they changed.
    void FollowSafeArea();
    static constexpr uint32_t kInsetFrames = 10;  // frames between two looks at the safe area

    Engine& engine_;
    Log& log_;
    std::unique_ptr<SystemWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;  // declared after the window: destroyed before it
    std::unique_ptr<SoundDevice> audio_;
    SceneRenderer scene_;
    GameWindowOptions options_;
    WindowEvents events_;
    std::map<std::string, TextureId> runtimeTextures_;  // by image name
    MonotonicClock::TimePoint lastFrame_{};
    MonotonicClock::TimePoint opened_{};
    bool firstFrame_ = true;

    std::future<std::unique_ptr<SoundDevice>> pendingSound_;  // the device being opened on a helper thread
    size_t nextStep_ = 0;
    float doneWeight_ = 0.0f, totalWeight_ = 0.0f;

    FramePacer pacer_;
    RenderScaleController quality_{1.0f, 0, 1.0 / FramePacer::kDefaultRefreshHz};
    MonotonicClock::TimePoint lastFrameEnd_{};
    bool toldSwapWaits_ = false;
    uint64_t shownFingerprint_ = 0;
    bool mustDraw_ = true;
    uint64_t drawnFrames_ = 0, skippedFrames_ = 0;
    uint32_t insetFrames_ = 0;
};

}  // namespace dunk
