#pragma once
// A number that names one kind of thing (a mesh, a texture), as its own type: ids of different kinds do
// not convert into each other or from bare integers, so passing one kind where another is meant does not
// build. Value 0 names nothing. The maker of the ids (a renderer) reads and makes them from value.
#include <cstdint>

namespace dunk {

template <class Kind>
struct TypedId {
    uint32_t value = 0;  // 0: none

    constexpr TypedId() = default;
    constexpr explicit TypedId(uint32_t v) : value(v) {}
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const TypedId&) const = default;
};

}  // namespace dunk
