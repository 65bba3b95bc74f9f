#pragma once
// How deep a JSON text nests, counted before it is parsed: a text from outside that nests thousands of
// brackets deep is refused by its caller before a recursive parser sees it. Brackets inside strings do not
// count (a backslash escapes the next character); nothing else is checked, so a text that is not JSON still
// gets a number and its parser says what is wrong.
#include <string_view>

namespace dunk {

class JsonNesting {
public:
    // The deepest level of `[` and `{` in `text`: 0 for a bare value, 1 for `[1]` or `{"a": 1}`.
    static int Depth(std::string_view text);
};

}  // namespace dunk
