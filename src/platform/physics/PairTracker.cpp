#include "platform/physics/PairTracker.h"

#include <algorithm>

namespace dunk {

void PairTracker::BeginStep() {
    // swap keeps both capacities, so neither set reallocates once it has seen its largest step
    previous_.swap(current_);
    current_.clear();
}

void PairTracker::Add(uint32_t first, uint32_t second) { current_.push_back(Key(first, second)); }

void PairTracker::EndStep() {
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

void PairTracker::Forget(uint32_t id) {
    const auto names = [id](uint64_t key) { return First(key) == id || Second(key) == id; };
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(), names), previous_.end());
    current_.erase(std::remove_if(current_.begin(), current_.end(), names), current_.end());
}

}  // namespace dunk
