/*
 * Scans the text once, remembering only whether it is inside a string and whether the next
 * character is escaped.
 */
#include "platform/core/JsonNesting.h"

#include <algorithm>

namespace dunk {

int JsonNesting::Depth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Raised before the comparison, so a bracket counts its own level: `[[1], [2]]` goes
            // 1, 2, 1, 2 and gives 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace dunk
