#include "platform/backend/GlContext.h"

#include <GLES3/gl3.h>

namespace dunk {

// A frame that takes longer is not waited for further.
uint64_t GlContext::FenceWaitLimitNs() { return 250'000'000; }

// The driver answers from its own state, at no cost to the frame.
int GlContext::FramesPerErrorCheck() { return 1; }

std::string GlContext::RendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

}  // namespace dunk
