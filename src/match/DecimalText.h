#pragma once
// Writes a whole number in decimal into a text that is shown every frame, reusing the text's storage so
// the per-frame refresh of the clock, score and level texts does not allocate.
#include <charconv>
#include <cstdint>
#include <string>

namespace dunk {

inline void WriteDecimal(std::string& text, int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.assign(buffer, result.ptr);
}

}  // namespace dunk
