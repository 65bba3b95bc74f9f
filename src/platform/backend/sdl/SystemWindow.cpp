#include "platform/backend/SystemWindow.h"

#include <SDL.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace dunk {

namespace {

bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

}  // namespace

std::unique_ptr<SystemWindow> SystemWindow::Create(Log& log, const WindowOptions& options) {
    // GLES through EGL everywhere, also on X11, where SDL would otherwise pick GLX: desktop GL, or GLX's ES
    // profile, whose window Mesa's GLX gives a 32-bit depth buffer the renderer's kept backdrop (24-bit)
    // cannot be copied into. (Its present by shared memory costs the main thread about 3 % of a core less
    // at the 60 fps cap on Xvfb than EGL's through the X socket; the backdrop saves far more.)
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // The pointer model reads mouse and touch itself; synthetic duplicates are filtered by id below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    // Before the GL library loads, and while no thread of ours reads the environment.
    if (options.softwareRasterThreads > 0 && std::getenv("LP_NUM_THREADS") == nullptr) {
        const int cores = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
        setenv("LP_NUM_THREADS", std::to_string(std::min(options.softwareRasterThreads, cores)).c_str(), 0);
    }

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log.Error(std::string("Window not opened, SDL video did not start: ") + SDL_GetError());
        return nullptr;
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Multisampled first (thin net strands and the rim's edge stair-step without it), then without; a
    // 24-bit depth buffer first, some EGL set-ups only offer 16.
    struct Surface {
        int samples, depthBits;
    };
    const int wantedSamples = std::clamp(options.samples, 0, 16);
    const int wantedDepth = options.depthBits > 0 ? 24 : 0;
    const Surface surfaces[] = {{wantedSamples, wantedDepth}, {wantedSamples, wantedDepth > 0 ? 16 : 0},
                                {0, wantedDepth}, {0, wantedDepth > 0 ? 16 : 0}};
    int samples = 0;
    for (size_t i = wantedSamples > 0 ? 0 : 2; i < std::size(surfaces); ++i) {
        const Surface& surface = surfaces[i];
        const int depthBits = surface.depthBits;
        samples = surface.samples;
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, options.transparent ? 8 : 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.size.x, options.size.y, flags);
        if (window == nullptr) {
            if (samples > 0) {
                log.Info(std::string("No window with ") + std::to_string(samples) + " samples per pixel (" +
                         SDL_GetError() + "); trying without");
            } else {
                log.Error(std::string("Window could not be created: ") + SDL_GetError());
            }
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context != nullptr) break;
        const std::string what = std::to_string(depthBits) + "-bit depth buffer" +
                                 (samples > 0 ? " and " + std::to_string(samples) + " samples per pixel" : "");
        // The plain surface is what every driver has; a refused multisampled one is only worth a note.
        if (samples > 0) {
            log.Info("No OpenGL ES 3.0 context with a " + what + " (" + SDL_GetError() + "); trying without");
        } else {
            log.Error("No OpenGL ES 3.0 context with a " + what + ": " + SDL_GetError());
        }
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (window == nullptr || context == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        log.Info(std::string("Vsync is not available: ") + SDL_GetError());
    }
    std::unique_ptr<SystemWindow> result(new SystemWindow(log, window, context));
    int gotSamples = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &gotSamples) == 0) result->samples_ = gotSamples;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) result->refreshHz_ = mode.refresh_rate;
    log.Info("Window opened with the " + result->VideoDriver() + " video driver, drawable " +
             std::to_string(result->drawableSize_.x) + "x" + std::to_string(result->drawableSize_.y) + ", " +
             (result->samples_ > 0 ? std::to_string(result->samples_) + "x multisampling" : "no multisampling"));
    return result;
}

bool SystemWindow::SetIcon(const std::filesystem::path& png) {
    // Our own packaged file, a few kilobytes: anything much larger is not the icon.
    constexpr std::uintmax_t kMaxBytes = 1u << 20;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(png, error);
    if (error || size == 0 || size > kMaxBytes) {
        log_.Error("Window icon not set: " + png.string() + (error ? " cannot be read" : " has no usable size"));
        return false;
    }
    std::ifstream in(png, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = bytes.size() == size ? stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                                                     &height, &channels, 4)
                                           : nullptr;
    if (pixels == nullptr) {
        log_.Error("Window icon not set: " + png.string() + " is not a readable PNG");
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window_, surface);  // SDL copies the pixels
        SDL_FreeSurface(surface);
    } else {
        log_.Error(std::string("Window icon not set: ") + SDL_GetError());
    }
    stbi_image_free(pixels);
    return surface != nullptr;
}

SystemWindow::SystemWindow(Log& log, SDL_Window* window, void* context)
    : log_(log), window_(window), context_(context) {
    drawableSize_ = DrawableSize();
}

SystemWindow::~SystemWindow() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SystemWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SystemWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void SystemWindow::SetWindowSize(glm::ivec2 size) { SDL_SetWindowSize(window_, size.x, size.y); }

std::string SystemWindow::VideoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "unknown";
}

uint32_t SystemWindow::WindowId() const { return SDL_GetWindowID(window_); }

void SystemWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

glm::vec2 SystemWindow::FromWindowPoint(int x, int y) const {
    // Window points to drawable pixels (they differ on high-DPI screens); the pointer sits at the centre
    // of the point it is over, and y turns to count from the bottom.
    const glm::ivec2 windowSize = WindowSize();
    const glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    return {(static_cast<float>(x) + 0.5f) * scale.x,
            static_cast<float>(drawableSize_.y) - (static_cast<float>(y) + 0.5f) * scale.y};
}

glm::vec2 SystemWindow::FromTouchPoint(float x, float y) const {
    // SDL gives touch positions normalised to the window, y down.
    return {x * static_cast<float>(drawableSize_.x), (1.0f - y) * static_cast<float>(drawableSize_.y)};
}

void SystemWindow::QueueTransition(bool down, glm::vec2 position) {
    if (queued_ == kMaxQueued) {
        // Transitions alternate, so the newest queued one and this one cancel out: dropping both keeps the
        // pointer state right while a flood of taps is thinned.
        --queued_;
        return;
    }
    queue_[queued_++] = PointerTransition{down, position};
}

SystemWindow::OtherFinger* SystemWindow::FindOtherFinger(int64_t id) {
    for (size_t i = 0; i < otherCount_; ++i) {
        if (others_[i].id == id) return &others_[i];
    }
    return nullptr;
}

void SystemWindow::FollowFinger(int64_t fingerId) {
    OtherFinger* finger = FindOtherFinger(fingerId);
    if (finger == nullptr) return;
    // Whatever the replaced finger or button still had queued is its own, no longer the pointer's.
    queued_ = 0;
    held_ = true;
    source_ = PointerSource::Finger;
    fingerId_ = fingerId;
    latest_ = finger->position;
    const bool lifted = finger->up;
    *finger = others_[--otherCount_];
    if (lifted) {
        source_ = PointerSource::None;
        QueueTransition(false, latest_);
    }
}

void SystemWindow::ReleasePointer() {
    otherCount_ = 0;  // their lifts may never reach us either
    if (source_ == PointerSource::None) return;
    source_ = PointerSource::None;
    QueueTransition(false, latest_);
}

WindowEvents SystemWindow::PumpEvents() {
    WindowEvents out;
    // Other fingers lifted before this pump had their chance to be followed.
    for (size_t i = 0; i < otherCount_;) {
        if (others_[i].up) {
            others_[i] = others_[--otherCount_];
        } else {
            ++i;
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                out.quitRequested = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!minimized_) out.minimized = true;
                minimized_ = true;
                ReleasePointer();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (minimized_) out.restored = true;
                minimized_ = false;
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat == 0 && IsBackKey(event.key.keysym.sym)) out.backPressed = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                latest_ = FromWindowPoint(event.button.x, event.button.y);
                if (source_ == PointerSource::None) {
                    source_ = PointerSource::Mouse;
                    QueueTransition(true, latest_);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                if (source_ == PointerSource::Mouse) {
                    latest_ = FromWindowPoint(event.button.x, event.button.y);
                    source_ = PointerSource::None;
                    QueueTransition(false, latest_);
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID || source_ == PointerSource::Finger) break;
                latest_ = FromWindowPoint(event.motion.x, event.motion.y);
                break;
            case SDL_FINGERDOWN:
                if (source_ != PointerSource::None) {
                    if ((source_ == PointerSource::Finger && event.tfinger.fingerId == fingerId_) ||
                        FindOtherFinger(event.tfinger.fingerId) != nullptr || otherCount_ == kMaxOtherFingers) {
                        break;
                    }
                    const glm::vec2 at = FromTouchPoint(event.tfinger.x, event.tfinger.y);
                    others_[otherCount_++] = OtherFinger{event.tfinger.fingerId, at, false};
                    if (out.fingerPressCount < WindowEvents::kMaxFingerPresses) {
                        out.fingerPresses[out.fingerPressCount++] = FingerPress{event.tfinger.fingerId, at};
                    }
                    break;
                }
                source_ = PointerSource::Finger;
                fingerId_ = event.tfinger.fingerId;
                latest_ = FromTouchPoint(event.tfinger.x, event.tfinger.y);
                QueueTransition(true, latest_);
                break;
            case SDL_FINGERMOTION:
                if (source_ == PointerSource::Finger && event.tfinger.fingerId == fingerId_) {
                    latest_ = FromTouchPoint(event.tfinger.x, event.tfinger.y);
                } else if (OtherFinger* other = FindOtherFinger(event.tfinger.fingerId)) {
                    other->position = FromTouchPoint(event.tfinger.x, event.tfinger.y);
                }
                break;
            case SDL_FINGERUP:
                if (source_ == PointerSource::Finger && event.tfinger.fingerId == fingerId_) {
                    latest_ = FromTouchPoint(event.tfinger.x, event.tfinger.y);
                    source_ = PointerSource::None;
                    QueueTransition(false, latest_);
                } else if (OtherFinger* other = FindOtherFinger(event.tfinger.fingerId)) {
                    other->position = FromTouchPoint(event.tfinger.x, event.tfinger.y);
                    other->up = true;
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID != SDL_GetWindowID(window_)) break;
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        out.quitRequested = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: {
                        const glm::ivec2 size = DrawableSize();
                        if (size != drawableSize_) {
                            drawableSize_ = size;
                            out.resized = true;
                        }
                        break;
                    }
                    case SDL_WINDOWEVENT_EXPOSED:
                        out.exposed = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (focused_) out.focusLost = true;
                        focused_ = false;
                        // The button-up may never reach us once focus is gone.
                        ReleasePointer();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (!focused_) out.focusGained = true;
                        focused_ = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!minimized_) out.minimized = true;
                        minimized_ = true;
                        ReleasePointer();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (minimized_) out.restored = true;
                        minimized_ = false;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }

    if (queued_ > 0) {
        const PointerTransition transition = queue_[0];
        for (size_t i = 1; i < queued_; ++i) queue_[i - 1] = queue_[i];
        --queued_;
        if (transition.down) {
            out.pointerPressed = true;
            held_ = true;
        } else {
            out.pointerReleased = true;
            held_ = false;
        }
        // This frame shows the pointer where the transition happened: what a press hits is what was under
        // the finger as it went down, not where the moves that came with it (a slow frame) took it since.
        // Those moves show in the next frame.
        position_ = transition.position;
    } else {
        position_ = latest_;
    }
    out.pointerHeld = held_;
    out.pointerPosition = position_;
    out.inBackground = !focused_ || minimized_;
    out.drawableSize = drawableSize_;
    return out;
}

}  // namespace dunk
