// The depth count that refuses deeply nested text from outside before it is parsed: brackets in strings
// and escaped quotes must not fool it either way.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonNesting.h"

namespace dunk::test {
namespace {

TEST(JsonNesting, CountsBracketsOutsideStrings) {
    struct Case {
        std::string text;
        int depth;
    };
    const Case cases[] = {
        {"", 0},
        {"42", 0},
        {R"({"t": 1})", 1},
        {R"({"world": [0, 1, 0.6]})", 2},
        {R"([[1], {"a": [2]}])", 3},
        {R"({"a": "[[[{{{"})", 1},               // brackets inside a string
        {R"({"a": "\"[[[", "b": [1]})", 2},      // an escaped quote does not end the string
        {R"({"a": "\\", "b": [[1]]})", 3},       // an escaped backslash does
        {R"(["]]]]", [[2]]])", 3},               // closing brackets in a string leave the depth alone
        {std::string(100000, '[') + std::string(100000, ']'), 100000},
        {"[[[", 3},                              // not JSON: counted all the same, its parser refuses it
    };
    for (const Case& c : cases) EXPECT_EQ(JsonNesting::Depth(c.text), c.depth) << c.text.substr(0, 40);
}

}  // namespace
}  // namespace dunk::test
