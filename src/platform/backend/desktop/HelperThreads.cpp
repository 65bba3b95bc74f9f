/*
 * Answers yes for this platform, without checking anything at run time.
 */
#include "platform/backend/HelperThreads.h"

namespace dunk {

bool HelperThreads::Available() { return true; }

}  // namespace dunk
