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

}  // namespace dunk
