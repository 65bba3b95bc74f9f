#pragma once
// The clock real time is measured with: monotonic (never goes back, whatever the wall clock does), in the
// steady clock's time points. Desktop: std::chrono::steady_clock; browser: performance.now().
#include <chrono>

namespace dunk {

class MonotonicClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static TimePoint Now();
    static double SecondsBetween(TimePoint from, TimePoint to) {
        return std::chrono::duration<double>(to - from).count();
    }
    // Holds the thread until `when`. A page cannot hold its only thread (the browser paces its frames), so
    // there it returns at once.
    static void SleepUntil(TimePoint when);
};

}  // namespace dunk
