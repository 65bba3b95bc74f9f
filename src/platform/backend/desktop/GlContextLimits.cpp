#include "platform/backend/GlContext.h"

namespace dunk {

// A frame that takes longer is not waited for further.
uint64_t GlContext::FenceWaitLimitNs() { return 250'000'000; }

}  // namespace dunk
