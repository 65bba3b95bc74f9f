/*
 * Reads and sleeps on the steady clock, which changes to the system time do not move.
 */
#include "platform/backend/MonotonicClock.h"

#include <thread>

namespace dunk {

MonotonicClock::TimePoint MonotonicClock::Now() { return std::chrono::steady_clock::now(); }

void MonotonicClock::SleepUntil(TimePoint when) { std::this_thread::sleep_until(when); }

}  // namespace dunk
