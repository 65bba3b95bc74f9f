#include "platform/backend/GlContext.h"

namespace dunk {

// WebGL refuses any longer wait on a fence (every frame would report an error).
uint64_t GlContext::FenceWaitLimitNs() { return 0; }

}  // namespace dunk
