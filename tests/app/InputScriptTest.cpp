/*
 * Fixes what the JSON-lines input script accepts, what it turns each kind of line into, and how it
 * words a refusal. Rules inside one line are tested through ParseLine, and rules that need the
 * lines around it through Parse: line numbers, times that must not go back, frames that must join
 * up and the length limit. Messages are matched by a part or by their beginning, so their endings
 * may change freely, but the matched words are part of what these tests hold fixed.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"

namespace dunk::test {
namespace {

using Kind = ScriptedEvent::Kind;
using Where = ScriptedEvent::Where;

// A line and the event expected from it. Columns left as {} or "" are compared as well for the
// pointer and frame lines, so the parser must leave unused fields at their defaults.
struct GoodLine {
    const char* text;
    Kind kind;
    Where where;
    int64_t timeUs;
    Vec2 screen;
    Vec3 world;
    const char* object;
};

TEST(InputScript, ReadsEveryKindOfLine) {
    // Seconds become whole microseconds, 2.000001 giving 2000001. Such decimals are not exact in
    // binary, so a conversion that cut off instead of rounding could land one too low. The third
    // case has its fields in another order, which must make no difference.
    const GoodLine cases[] = {
        {R"({"t": 0, "pointer": "down", "x": 115, "y": 249})", Kind::PointerDown, Where::Screen, 0, {115, 249}, {}, ""},
        {R"({"t": 1.25, "pointer": "move", "x": 200.5, "y": -3})", Kind::PointerMove, Where::Screen, 1250000,
         {200.5f, -3.0f}, {}, ""},
        {R"({"pointer": "up", "y": 498, "x": 373, "t": 2.000001})", Kind::PointerUp, Where::Screen, 2000001,
         {373, 498}, {}, ""},
        {R"({"t": 3, "pointer": "down", "at": "ball"})", Kind::PointerDown, Where::Ball, 3000000, {}, {}, ""},
        {R"({"t": 3.1, "pointer": "move", "world": [0.04, 0.98, 0.7]})", Kind::PointerMove, Where::World, 3100000, {},
         {0.04f, 0.98f, 0.7f}, ""},
        {R"({"t": 3.2, "pointer": "up", "world": [0, 1, 0.6]})", Kind::PointerUp, Where::World, 3200000, {},
         {0.0f, 1.0f, 0.6f}, ""},
        {R"({"t": 3.3, "pointer": "other", "x": 20, "y": 30})", Kind::OtherDown, Where::Screen, 3300000, {20, 30},
         {}, ""},
        {R"({"t": 3.4, "pointer": "other", "at": "ball"})", Kind::OtherDown, Where::Ball, 3400000, {}, {}, ""},
        {R"({"t": 50, "click": "NextLvlBtn"})", Kind::Click, Where::Screen, 50000000, {}, {}, "NextLvlBtn"},
        {R"({"t": 51, "key": "back"})", Kind::Back, Where::Screen, 51000000, {}, {}, ""},
        {R"({"t": 51.016667, "dt": 0.016667})", Kind::Frame, Where::Screen, 51016667, {}, {}, ""},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh event for each case, so a value left by the line before cannot hide a field the
        // parser failed to set.
        ScriptedEvent e;
        std::string problem;
        ASSERT_TRUE(InputScript::ParseLine(c.text, e, problem)) << problem;
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.timeUs, c.timeUs);
        EXPECT_EQ(e.object, c.object);
        // Clicks and the back key have no position of their own, so the Screen in their rows is a
        // filler and is not checked.
        if (c.kind != Kind::Click && c.kind != Kind::Back) {
            EXPECT_EQ(e.where, c.where);
            EXPECT_EQ(e.screen, c.screen);
            EXPECT_EQ(e.world, c.world);
        }
    }
}

struct BadLine {
    const char* text;
    const char* message;  // part of the problem reported
};

TEST(InputScript, RejectsBadLinesSayingWhatIsWrong) {
    // The rows are built so that the intended rule is the one to refuse them. A "dt" of 3601 comes
    // with a "t" of 5000, so it cannot be refused for being longer than the time since the start;
    // 0.02 at 0.01 is a fine frame time and fails on just that rule. For floats, 1e39 and -3.5e38
    // both lie beyond the largest value of about 3.4e38, though a double holds them easily.
    const BadLine cases[] = {
        {R"({"t": 1, "pointer": "down", "x": 1)", "not valid JSON"},
        {R"([1, 2])", "expected a JSON object"},
        {R"({"pointer": "down", "x": 1, "y": 2})", "missing \"t\""},
        {R"({"t": -0.5, "key": "back"})", "\"t\" must be"},
        {R"({"t": "1", "key": "back"})", "\"t\" must be"},
        {R"({"t": 1e300, "key": "back"})", "\"t\" must be"},
        {R"({"t": 1})", "exactly one of"},
        {R"({"t": 1, "key": "back", "click": "Pause"})", "exactly one of"},
        {R"({"t": 1, "pointer": "tap", "x": 1, "y": 2})", "\"pointer\" must be"},
        {R"({"t": 1, "pointer": 3, "x": 1, "y": 2})", "\"pointer\" must be"},
        {R"({"t": 1, "pointer": "down"})", "exactly one of \"x\"/\"y\""},
        {R"({"t": 1, "pointer": "down", "x": 1, "y": 2, "at": "ball"})", "exactly one of \"x\"/\"y\""},
        {R"({"t": 1, "pointer": "move", "x": 1})", "\"x\" and \"y\""},
        {R"({"t": 1, "pointer": "move", "x": "1", "y": 2})", "\"x\" and \"y\""},
        {R"({"t": 1, "pointer": "up", "at": "ball"})", "\"at\" goes with"},
        {R"({"t": 1, "pointer": "down", "at": "hoop"})", "\"at\" must be \"ball\""},
        {R"({"t": 1, "pointer": "down", "world": [0, 1, 0]})", "\"world\" goes with"},
        {R"({"t": 1, "pointer": "other", "world": [0, 1, 0]})", "\"world\" goes with"},
        {R"({"t": 1, "pointer": "up", "world": [0, 1]})", "array of three numbers"},
        {R"({"t": 1, "pointer": "up", "world": [0, "1", 2]})", "array of three numbers"},
        {R"({"t": 1, "pointer": "up", "x": 1, "y": 2, "z": 3})", "unknown field \"z\""},
        {R"({"t": 1, "click": ""})", "\"click\" must name"},
        {R"({"t": 1, "click": 7})", "\"click\" must name"},
        {R"({"t": 1, "click": "Pause", "x": 1})", "unknown field \"x\""},
        {R"({"t": 1, "key": "escape"})", "\"key\" must be \"back\""},
        // Numbers out of range: beyond a double the parser gives up, beyond a float a position would be infinite.
        {R"({"t": 1, "pointer": "move", "x": 1e600, "y": 0})", "number too large"},
        {R"({"t": 1, "key": "back", "junk": -1e999})", "number too large"},
        {R"({"t": 1, "pointer": "move", "x": 1e39, "y": 0})", "\"x\" and \"y\" must both be numbers"},
        {R"({"t": 1, "pointer": "up", "world": [0, -3.5e38, 0]})", "array of three numbers"},
        {R"({"t": 1, "pointer": "up", "world": [0, 1, [[[[0]]]]]})", "nested deeper than 4"},
        {R"({"t": 1, "dt": -0.01})", "\"dt\" must be a frame time"},
        {R"({"t": 5000, "dt": 3601})", "\"dt\" must be a frame time"},
        {R"({"t": 1, "dt": "0.016"})", "\"dt\" must be a frame time"},
        {R"({"t": 0.01, "dt": 0.02})", "longer than the time since the start"},
        {R"({"t": 1, "dt": 0.016, "x": 3})", "unknown field \"x\""},
        {R"({"t": 1, "dt": 0.016, "key": "back"})", "exactly one of"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedEvent e;
        std::string problem;
        EXPECT_FALSE(InputScript::ParseLine(c.text, e, problem));
        // Being refused is not enough: a line turned down for another reason than the one in the
        // table fails here.
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
    }
}

TEST(InputScript, FileKeepsLineNumbersAcrossBlankLines) {
    std::istringstream in(
        "{\"t\": 0.5, \"pointer\": \"down\", \"at\": \"ball\"}\r\n"
        "\n"
        "   \n"
        "{\"t\": 0.6, \"pointer\": \"up\", \"x\": 300, \"y\": 500}\n"
        "{\"t\": 0.6, \"key\": \"back\"}");
    std::vector<ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(in, "input.jsonl", events, error)) << error;
    // The last two events share the time 0.6. Equal times are accepted and keep their order in the
    // file; going back is what gets refused.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].line, 1);
    EXPECT_EQ(events[1].line, 4);
    EXPECT_EQ(events[2].line, 5);
    EXPECT_EQ(events[2].kind, Kind::Back);
}

TEST(InputScript, FirstBadLineIsNamedAndNothingIsKept) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"t\": 0, \"key\": \"back\"}\n\n{\"t\": 1, \"pointer\": \"down\"}\n{\"t\": 2, \"oops\": 1}\n",
         "input.jsonl:3: a pointer event needs"},
        {"{\"t\": 2, \"key\": \"back\"}\n{\"t\": 1.5, \"key\": \"back\"}\n",
         "input.jsonl:2: \"t\" goes back in time (line 1 has a later one)"},
        {"\n\n\n\n\n\nnot json\n", "input.jsonl:7: not valid JSON"},
        // Frames follow each other: a frame left out or lengthened would replay other physics steps.
        {"{\"t\": 0.016, \"dt\": 0.016}\n{\"t\": 0.04, \"dt\": 0.016}\n",
         "input.jsonl:2: the frame does not start where the frame of line 1 ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        // Starts with one element, so both clearing the list and adding the good first line to it
        // would change the size checked below.
        std::vector<ScriptedEvent> events(1);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(in, "input.jsonl", events, error));
        // rfind with position 0 can match at the very start only, which makes this a "begins with"
        // test.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(events.size(), 1u) << "a failed load must leave the caller's events alone";
    }
}

TEST(InputScript, LimitsLineLengthDepthAndEchoes) {
    ScriptedEvent e;
    std::string problem;
    // 2000 bytes is well under the 4096 allowed for a line, so the depth is what must get this
    // refused.
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    EXPECT_FALSE(InputScript::ParseLine(deep, e, problem));
    EXPECT_NE(problem.find("nested deeper"), std::string::npos) << problem;

    // A long click name is refused, and what the message shows of it is short and escaped.
    const std::string name = "\x1b[2J" + std::string(300, 'A');
    EXPECT_FALSE(InputScript::ParseLine(R"({"t": 1, "click": ")" + std::string("\\u001b[2J") +
                                            std::string(300, 'A') + "\"}",
                                        e, problem));
    EXPECT_LT(problem.size(), 120u) << problem;
    EXPECT_EQ(problem.find('\x1b'), std::string::npos) << "control characters are escaped";
    EXPECT_NE(problem.find("(304 bytes)"), std::string::npos) << problem;
    EXPECT_EQ(InputScript::Echo(name).find('\x1b'), std::string::npos);
    // Cut on a character boundary: 39 ASCII bytes then a two-byte letter straddling the limit.
    const std::string wide = std::string(39, 'a') + "\xc3\xa9" + "b";
    // The two-byte letter is dropped whole, leaving 39 letters in quotes, followed by the full
    // length and not the length shown.
    EXPECT_EQ(InputScript::Echo(wide), R"(")" + std::string(39, 'a').append(R"("... (42 bytes))"));

    // Reading stops at a line that does not end within the limit: no newline at all, or a huge one.
    struct Case {
        // A std::string and not a char pointer, because the first case consists of zero bytes,
        // which would end a C string at once.
        std::string text;
        // The first case is 40960 bytes without a newline. In the second, the good line after the
        // long one must not rescue the load. The third is 4097 spaces: a blank line is normally
        // skipped, but the length limit still applies to it.
        const char* error;
    } cases[] = {
        {std::string(10 * InputScript::kMaxLineBytes, '\0'), "s:1: line is longer than 4096 bytes"},
        {"{\"t\": 0, \"key\": \"back\"}\n" + std::string(50000, '[') + "\n{\"t\": 1, \"key\": \"back\"}\n",
         "s:2: line is longer than 4096 bytes"},
        {std::string(InputScript::kMaxLineBytes + 1, ' ') + "\n", "s:1: line is longer"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::vector<ScriptedEvent> events;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(in, "s", events, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // A line exactly at the limit is still read, with or without a line end after it.
    for (const char* end : {"", "\n"}) {
        std::string text = R"({"t": 1, "key": "back"})";
        // Pads with spaces, which JSON allows after the object, to exactly 4096 bytes. The line
        // end comes on top, so it must not count towards the limit.
        text += std::string(InputScript::kMaxLineBytes - text.size(), ' ') + end;
        std::istringstream in(text);
        std::vector<ScriptedEvent> events;
        std::string error;
        EXPECT_TRUE(InputScript::Parse(in, "s", events, error)) << error;
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST(InputScript, MissingFileIsAnError) {
    std::vector<ScriptedEvent> events;
    std::string error;
    // The folder does not exist either, so opening fails whatever rights the test runs with, and
    // the message must name the path.
    EXPECT_FALSE(InputScript::Load("/nonexistent/dir/input.jsonl", events, error));
    EXPECT_NE(error.find("/nonexistent/dir/input.jsonl: cannot be opened"), std::string::npos) << error;
}

}  // namespace
}  // namespace dunk::test
