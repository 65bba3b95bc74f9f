#include "platform/backend/GlContext.h"

#include <emscripten.h>

#include <cstdlib>

namespace dunk {

namespace {

// WebGL names itself "WebKit WebGL"; the driver behind it (SwiftShader in a browser without a GPU) is
// told by the debug extension where the browser offers it.
EM_JS(char*, WebGlRendererName, (), {
    var name = "";
    try {
        var info = GLctx.getExtension("WEBGL_debug_renderer_info");
        name = String(GLctx.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : GLctx.RENDERER) || "");
    } catch (e) {
    }
    var size = lengthBytesUTF8(name) + 1;
    var out = _malloc(size);
    stringToUTF8(name, out, size);
    return out;
});

}  // namespace

// WebGL refuses any longer wait on a fence (every frame would report an error).
uint64_t GlContext::FenceWaitLimitNs() { return 0; }

// The browser's WebGL answers getError from its GPU process: the page waits until every command it sent
// has run there (at 1080x2400 on SwiftShader most of a frame, which the page could have spent on the next
// one). Twice a second or so still tells of an error.
int GlContext::FramesPerErrorCheck() { return 32; }

std::string GlContext::RendererName() {
    char* name = WebGlRendererName();
    std::string result = name != nullptr ? name : "";
    std::free(name);
    return result;
}

}  // namespace dunk
