/*
 * Answers yes for this platform, without checking anything at run time.
 */
#include "platform/backend/ProgramExit.h"

namespace dunk {

bool ProgramExit::Available() { return true; }

}  // namespace dunk
