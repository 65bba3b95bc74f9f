#include "platform/backend/MonotonicClock.h"

#include <emscripten.h>

namespace dunk {

MonotonicClock::TimePoint MonotonicClock::Now() {
    // performance.now(): milliseconds since the page opened, monotonic, as a double.
    const std::chrono::duration<double, std::milli> sinceOpen(emscripten_get_now());
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(sinceOpen));
}

void MonotonicClock::SleepUntil(TimePoint) {}

}  // namespace dunk
