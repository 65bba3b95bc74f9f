#include "platform/backend/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dunk {

void FreedMemory::Return() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void FreedMemory::KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    // A fixed threshold also stops the library moving it (and the trim threshold with it) on its own.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
#endif
}

}  // namespace dunk
