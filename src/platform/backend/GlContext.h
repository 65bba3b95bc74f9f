#pragma once
// What the OpenGL ES renderer asks of the context it draws with, beyond GL itself: the size of the window
// whose context is current, and how long a frame may wait on a GPU fence (WebGL never lets a page wait;
// the browser paces the frames instead), and how often a frame asks for GL errors.
#include <cstdint>
#include <string>

namespace dunk {

class GlContext {
public:
    // The current context's window's drawable size in pixels; false when no window's context is current.
    static bool CurrentDrawableSize(int& width, int& height);
    // The longest wait on a fence, nanoseconds.
    static uint64_t FenceWaitLimitNs();
    // Every how many frames the renderer asks for GL errors (1: each frame). Asking waits for the GPU
    // where the GL runs in another process.
    static int FramesPerErrorCheck();
    // The name of the GPU or driver that draws for the current context (a page's browser tells the real
    // one only where it lets the page ask); empty when unknown.
    static std::string RendererName();
};

}  // namespace dunk
