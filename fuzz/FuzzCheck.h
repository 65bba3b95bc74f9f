#pragma once
// What every fuzz target shares: its input as text, and the check of a rule the code under test must keep
// whatever the bytes. A broken rule aborts, so libFuzzer stops and keeps the input that broke it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace dunk::fuzz {

inline void Check(bool holds) {
    if (!holds) std::abort();
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace dunk::fuzz
