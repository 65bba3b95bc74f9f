#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/RunProgram.h"

namespace dunk::test {
namespace {

TEST(CommandLine, HeadlessRunPrintsTheSummary) {
    const ProgramRun run =
        RunDunkstorm("--headless --scene Game --seconds 5 --summary --data-dir " + FreshDataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json s = nlohmann::json::parse(run.out);
    EXPECT_EQ(s["scene"], "Game");
    EXPECT_EQ(s["frames"], 300);
    EXPECT_NEAR(s["unscaledTime"].get<double>(), 5.0, 0.001);
    for (const char* key : {"gameTime", "timeScale", "settings"}) EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_TRUE(s["settings"].is_object());
}

TEST(CommandLine, SameSeedSameRun) {
    const std::string args = "--headless --scene Game --seconds 3 --summary --seed 9 --data-dir ";
    const ProgramRun a = RunDunkstorm(args + FreshDataDir());
    const ProgramRun b = RunDunkstorm(args + FreshDataDir());
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

struct BadCase {
    const char* name;
    const char* arguments;
    const char* message;  // part of what stderr must say
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadValues : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadValues, ExitNonZeroWithAClearMessage) {
    const ProgramRun run = RunDunkstorm(GetParam().arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadValues,
    ::testing::Values(BadCase{"unknownScene", "--headless --scene Nowhere", "unknown scene \"Nowhere\""},
                      BadCase{"negativeSeconds", "--headless --seconds -1", "--seconds"},
                      BadCase{"zeroFrameTime", "--headless --frame-dt 0", "--frame-dt"},
                      BadCase{"badWindow", "--headless --window 10x", "--window"},
                      BadCase{"dataDirUnderAFile", "--headless --seconds 0 --data-dir /proc/self/status/x",
                              "data folder"},
                      BadCase{"unknownLogLevel", "--headless --log-level loud", "--log-level"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, LogLinesCarryTheirLevel) {
    const ProgramRun run = RunDunkstorm("--headless --seconds 0 --lang 42 --data-dir " + FreshDataDir());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("[error] Unrecognised language \"42\""), std::string::npos) << run.err;
    const ProgramRun quiet = RunDunkstorm("--headless --seconds 0 --lang 42 --log-level off --data-dir " + FreshDataDir());
    EXPECT_EQ(quiet.err, "");
}

}  // namespace
}  // namespace dunk::test
