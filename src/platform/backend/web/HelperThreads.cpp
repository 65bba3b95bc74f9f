#include "platform/backend/HelperThreads.h"

namespace dunk {

// The page is linked without -pthread.
bool HelperThreads::Available() { return false; }

}  // namespace dunk
