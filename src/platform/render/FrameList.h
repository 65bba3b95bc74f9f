#pragma once
// A list that keeps its elements' storage between frames. Clear() only resets the count, so a list filled
// with the same number of items every frame (strings included) stops allocating after the first frames.
// Like a vector, a reference returned by Add() holds only until the next Add().
#include <cstddef>
#include <vector>

namespace dunk {

template <class T>
class FrameList {
public:
    void Clear() { size_ = 0; }

    // Appends a copy; copy-assigning into a kept element reuses its string capacity.
    T& Add(const T& value) {
        if (size_ < items_.size()) {
            items_[size_] = value;
        } else {
            items_.push_back(value);
        }
        return items_[size_++];
    }

    // Appends an element reset to its defaults (through T::Reset(), which keeps string capacity).
    T& Add() {
        if (size_ < items_.size()) {
            items_[size_].Reset();
        } else {
            items_.emplace_back();
        }
        return items_[size_++];
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::vector<T> items_;
    size_t size_ = 0;
};

}  // namespace dunk
