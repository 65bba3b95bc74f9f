#include "platform/backend/FreedMemory.h"

namespace dunk {

// The page's memory only grows; there is nothing to give back, nor a heap to keep large blocks out of.
void FreedMemory::Return() {}

void FreedMemory::KeepLargeBlocksApart() {}

}  // namespace dunk
