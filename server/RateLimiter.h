#pragma once
// Token buckets by key (a player id, an address): each key may spend `burst` at once and earns one more
// every `refillSeconds`. The table is bounded: past kMaxKeys the full buckets are forgotten (a full bucket
// is what a new key starts with, so nothing is lost), and if that is not enough, every bucket is. Thread-safe.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace dunk::board {

class RateLimiter {
public:
    static constexpr size_t kMaxKeys = 100000;
    using Clock = std::chrono::steady_clock;

    RateLimiter(double burst, double refillSeconds) : burst_(burst), refillSeconds_(refillSeconds) {}
    // Takes one token for `key`; false when none is left.
    bool Take(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    double burst_, refillSeconds_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace dunk::board
