/*
 * Refills a bucket only when it is touched, from the time passed since the last touch, so no timer
 * is needed; one lock covers refill and spending.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <iterator>

namespace dunk::board {

bool RateLimiter::Take(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const auto refill = [&](Bucket& b) {
        const double earned = std::chrono::duration<double>(now - b.at).count() / refillSeconds_;
        // With a burst of 6 and 20 seconds a token, an empty bucket holds 2.5 after 50 seconds:
        // two more takes. A `now` earlier than the last one earns nothing.
        b.tokens = std::min(burst_, b.tokens + std::max(0.0, earned));
        b.at = now;
    };
    if (buckets_.size() >= kMaxKeys && buckets_.find(key) == buckets_.end()) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refill(it->second);
            it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
        }
        if (buckets_.size() >= kMaxKeys) buckets_.clear();
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
    if (!fresh) refill(it->second);
    if (it->second.tokens < 1.0) return false;
    it->second.tokens -= 1.0;
    return true;
}

}  // namespace dunk::board
