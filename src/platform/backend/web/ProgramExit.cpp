#include "platform/backend/ProgramExit.h"

namespace dunk {

// The player leaves a page by closing its tab.
bool ProgramExit::Available() { return false; }

}  // namespace dunk
