#pragma once
// The game in a window: the SDL window with its GLES 3 context, the OpenGL ES renderer with the game's
// assets, the scene renderer that turns the engine's state into frames, and the SDL_mixer sound attached
// to the engine's audio service. App::Frame() calls BeginFrame before the engine's frame and EndFrame
// after it. Made only for windowed runs; headless runs never touch SDL video, GL or the mixer.
//
// Lifetime: made after the engine and destroyed before it (it detaches the sound from the engine's audio
// service; the renderer goes before the window whose context it uses).
#include <chrono>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/SceneRenderer.h"
#include "platform/window/WindowEvents.h"

namespace dunk {

class Engine;
class GlRenderer;
class Log;
class MixerAudio;
class SdlWindow;
struct ImageData;

struct GameWindowOptions {
    glm::ivec2 size{540, 960};  // window points
    bool vsync = true;
    bool sound = true;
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

    // Null, with the reason logged, when no window or GLES 3 renderer can be made.
    static std::unique_ptr<GameWindow> Open(Engine& engine, Log& log, const GameWindowOptions& options = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Reads the window's events into the engine (pointer when `takePointer`, back key, quit, size) and
    // pauses play when the window goes to the background. Returns the real seconds since the last call,
    // capped at kMaxFrameSeconds (1/60 on the first call).
    double BeginFrame(bool takePointer = true);
    // Draws the engine's current state and presents it.
    void EndFrame();

    // Draws the last frame again and reads it back (rows top to bottom) or writes it as a PNG.
    bool ReadLastFrame(ImageData& out);
    bool Screenshot(const std::string& path);

    // What losing the window means: the scene pauses play if a pause is possible there.
    static void PauseForBackground(Engine& engine);

    const WindowEvents& LastEvents() const { return events_; }
    SdlWindow& Window() { return *window_; }
    GlRenderer& Renderer() { return *renderer_; }
    SceneRenderer& Scene() { return scene_; }
    MixerAudio* Sound() { return audio_.get(); }

private:
    GameWindow(Engine& engine, Log& log);

    Engine& engine_;
    Log& log_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;  // declared after the window: destroyed before it
    std::unique_ptr<MixerAudio> audio_;
    SceneRenderer scene_;
    WindowEvents events_;
    std::chrono::steady_clock::time_point lastFrame_{};
    bool firstFrame_ = true;
};

}  // namespace dunk
