#pragma once
// Remembers which pairs of bodies were touching after the last physics step and, after the next one, tells
// which pairs began, continued or ended. A pair is (first, second) as the caller gives it; reports come sorted
// by (first, second), so their order never depends on memory addresses. Storage grows to the largest number
// of pairs seen and is then reused: a settled world steps without allocating.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dunk {

class PairTracker {
public:
    enum class Change { Began, Continued, Ended };

    // The pairs gathered for the last step become the previous ones; the current set starts empty.
    void BeginStep();
    // Duplicates are allowed (a compound body touches through several manifolds).
    void Add(uint32_t first, uint32_t second);
    // Sorts and removes duplicates; call once after the last Add of a step.
    void EndStep();
    // Drops every pair that names id, from both sets, so that its end is never reported.
    void Forget(uint32_t id);

    // visit(Change, first, second) for every pair of either set, in (first, second) order.
    template <typename Visit>
    void ForEachChange(Visit&& visit) const {
        std::size_t p = 0;
        std::size_t c = 0;
        while (p < previous_.size() || c < current_.size()) {
            if (c == current_.size() || (p < previous_.size() && previous_[p] < current_[c])) {
                visit(Change::Ended, First(previous_[p]), Second(previous_[p]));
                ++p;
            } else if (p == previous_.size() || current_[c] < previous_[p]) {
                visit(Change::Began, First(current_[c]), Second(current_[c]));
                ++c;
            } else {
                visit(Change::Continued, First(current_[c]), Second(current_[c]));
                ++p;
                ++c;
            }
        }
    }

private:
    static uint64_t Key(uint32_t first, uint32_t second) { return (uint64_t{first} << 32) | second; }
    static uint32_t First(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
    static uint32_t Second(uint64_t key) { return static_cast<uint32_t>(key & 0xffffffffu); }

    std::vector<uint64_t> previous_;
    std::vector<uint64_t> current_;
};

}  // namespace dunk
