#pragma once
// Hands an address to the system's browser or store (desktop: the desktop's opener through SDL; browser:
// a new tab through SDL). Only http:// and https:// addresses are handed on: any other scheme (file:,
// javascript:, a custom handler) is refused, so no address can start a local program or read a file.
#include <string>
#include <string_view>

namespace dunk {

class SystemUrl {
public:
    // True when the system took the address (it cannot tell whether a browser actually showed it); false
    // with the reason in `error` when the address was refused here or by the system.
    static bool Open(const std::string& address, std::string& error);
    // An address Open() hands on: http:// or https:// (any case) followed by something.
    static bool Openable(std::string_view address);
};

}  // namespace dunk
