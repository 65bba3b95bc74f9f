/*
 * Counts up from 0, thread-safely, one number for each call.
 */
#include "platform/core/ServiceTable.h"

#include <atomic>

namespace dunk {

size_t ServiceTable::NextIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace dunk
