/*
 * Escapes text byte by byte, so a multi-byte character becomes several %XX groups.
 */
#include "platform/net/PercentEncoding.h"

#include <cctype>

namespace dunk {

std::string PercentEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, as isalnum and the kHex index need: 0xE9 splits into 14 and 9, giving %E9.
    for (const unsigned char c : text) {
        if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace dunk
