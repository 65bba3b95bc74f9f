#pragma once
// The game's window, its OpenGL ES 3.0 context and its input (backend/sdl: SDL2, EGL on the desktop, a
// canvas with WebGL 2 in the page), portrait 540 × 960 by default, resizable, high-DPI aware. Works on a
// desktop, under Xvfb and with SDL_VIDEODRIVER=offscreen (no display at all). The context is current on
// the creating thread for the window's lifetime; a GlRenderer must be destroyed before its window.
// PumpEvents is called once per frame on the main thread. The private members are backend/sdl's.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/backend/WindowEvents.h"

struct SDL_Window;

namespace dunk {

class Log;

struct WindowOptions {
    std::string title = "Dunk Storm";
    glm::ivec2 size{540, 960};  // window units (points); the drawable may be larger on high-DPI screens
    bool resizable = true;
    bool vsync = true;
    int samples = 4;  // multisampled anti-aliasing, samples per pixel; 0: none. Falls back to none.
    // Depth buffer bits (24, falling back to 16); 0: none, for a renderer that draws its 3D scene only
    // into a target of its own or beneath the window, and just the flat overlay into the window.
    int depthBits = 24;
    // An alpha channel the system shows the window by: where the picture is transparent, what is beneath
    // it shows through (a StretchedSurface).
    bool transparent = false;
    // Raster threads asked of a driver that draws in software (Mesa's llvmpipe starts one per core), at
    // most one per core, when the user has not chosen (LP_NUM_THREADS). 0: the driver's own choice. Only
    // the first window of a process asks: the driver reads it once, as it loads.
    int softwareRasterThreads = 0;
};

class SystemWindow {
public:
    // Null (logged) when SDL video or a GLES 3 context cannot be started.
    static std::unique_ptr<SystemWindow> Create(Log& log, const WindowOptions& options = {});
    ~SystemWindow();
    SystemWindow(const SystemWindow&) = delete;
    SystemWindow& operator=(const SystemWindow&) = delete;

    // Drains SDL's event queue; the struct holds this frame's edges and the current states.
    WindowEvents PumpEvents();
    // The pointer becomes the other finger `fingerId` (listed in an earlier pump's fingerPresses), held,
    // without a release of the finger or button it replaces, which is not reported again; a finger lifted
    // since is released in the next pump. Nothing happens for a finger no longer known.
    void FollowFinger(int64_t fingerId);
    // Presents the frame drawn into the back buffer.
    void SwapBuffers();

    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    void SetWindowSize(glm::ivec2 size);
    // The window's icon (the title bar, the task switcher) from a PNG file; false (logged) when the file
    // cannot be read or decoded, and the window keeps the system's default.
    bool SetIcon(const std::filesystem::path& png);
    std::string VideoDriver() const;
    uint32_t WindowId() const;
    int Samples() const { return samples_; }  // per pixel of the window's surface; 0: not multisampled
    int RefreshHz() const { return refreshHz_; }  // of the window's display; 0 when it does not say

private:
    struct PointerTransition {
        bool down;
        glm::vec2 position;
    };
    enum class PointerSource : uint8_t { None, Mouse, Finger };
    static constexpr size_t kMaxQueued = 16;
    static constexpr size_t kMaxOtherFingers = 10;
    struct OtherFinger {
        int64_t id;
        glm::vec2 position;  // last seen
        bool up;             // lifted; forgotten at the next pump
    };

    SystemWindow(Log& log, SDL_Window* window, void* context);
    glm::vec2 FromWindowPoint(int x, int y) const;
    glm::vec2 FromTouchPoint(float x, float y) const;
    void QueueTransition(bool down, glm::vec2 position);
    void ReleasePointer();
    OtherFinger* FindOtherFinger(int64_t id);

    Log& log_;
    SDL_Window* window_;
    void* context_;  // SDL_GLContext

    std::array<PointerTransition, kMaxQueued> queue_{};
    size_t queued_ = 0;
    PointerSource source_ = PointerSource::None;
    int64_t fingerId_ = 0;
    std::array<OtherFinger, kMaxOtherFingers> others_{};
    size_t otherCount_ = 0;
    bool held_ = false;  // as reported so far
    glm::vec2 position_{0.0f};  // as reported so far
    glm::vec2 latest_{0.0f};    // where the pointer was last seen
    bool focused_ = true;
    bool minimized_ = false;
    glm::ivec2 drawableSize_{0};
    int samples_ = 0;
    int refreshHz_ = 0;
};

}  // namespace dunk
