// The page's shell (web/shell.html) keeps a canvas "under" beneath the game's: its own WebGL 2 context
// draws there, and the browser stretches the canvas to the game's size by its CSS.
#include "platform/backend/StretchedSurface.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/Log.h"

namespace dunk {

namespace {

constexpr const char* kCanvas = "#under";

EM_JS(int, UnderCanvasPresent, (), { return document.getElementById("under") ? 1 : 0; });

}  // namespace

bool StretchedSurface::Available() { return UnderCanvasPresent() != 0; }

std::unique_ptr<StretchedSurface> StretchedSurface::Create(Log& log) {
    if (!Available()) return nullptr;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Opaque, no samples, no preserved picture: the cheapest surface for the browser to show.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (static_cast<intptr_t>(context) <= 0) {
        log.Info("No WebGL 2 context under the game's canvas; the scene is copied onto the canvas instead");
        return nullptr;
    }
    std::unique_ptr<StretchedSurface> surface(new StretchedSurface());
    surface->context_ = static_cast<uintptr_t>(context);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    surface->size_ = {width, height};
    return surface;
}

StretchedSurface::~StretchedSurface() {
    const auto context = static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_);
    if (emscripten_webgl_get_current_context() == context) Leave();
    emscripten_webgl_destroy_context(context);
}

void StretchedSurface::Use() {
    previous_ = static_cast<uintptr_t>(emscripten_webgl_get_current_context());
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

void StretchedSurface::Leave() {
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(previous_));
    previous_ = 0;
}

void StretchedSurface::Resize(glm::ivec2 pixels) {
    pixels = glm::max(pixels, glm::ivec2(1));
    if (pixels == size_) return;
    emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
    size_ = pixels;
}

}  // namespace dunk
