#include "platform/backend/FreedMemory.h"

namespace dunk {

// The page's memory only grows; there is nothing to give back.
void FreedMemory::Return() {}

}  // namespace dunk
