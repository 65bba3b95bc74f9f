/*
 * Runs the built program with different command lines and judges it from outside, by exit code,
 * standard output and standard error. Good runs must exit with 0 and, with --summary, print one
 * JSON object. Mistaken options, outputs aimed at the stored records and a data folder already in
 * use must all exit with 2 and a message that names the problem. The tests share no state: those
 * that need a data folder make a fresh one, because what one run stores there could change the
 * next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/RunProgram.h"
#include "platform/backend/DataFolderLock.h"
#include "platform/Settings.h"

namespace dunk::test {
namespace {

TEST(CommandLine, HeadlessRunPrintsTheSummary) {
    const ProgramRun run =
        RunDunkstorm("--headless --scene Game --seconds 5 --summary --data-dir " + FreshDataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json s = nlohmann::json::parse(run.out);
    EXPECT_EQ(s["scene"], "Game");
    // Five seconds in 300 frames is 1/60 s a frame, the step used when --frame-dt is not given.
    EXPECT_EQ(s["frames"], 300);
    EXPECT_NEAR(s["unscaledTime"].get<double>(), 5.0, 0.001);
    for (const char* key : {"gameTime", "timeScale", "settings"}) EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_TRUE(s["settings"].is_object());
}

// The outputs are compared as text, so any difference in the summary fails. Each run gets its own
// fresh folder, or the second would start from the settings the first had stored. Checking the
// exit code first keeps two equally failed runs with empty output from passing as equal.
TEST(CommandLine, SameSeedSameRun) {
    const std::string args = "--headless --scene Game --seconds 3 --summary --seed 9 --data-dir ";
    const ProgramRun a = RunDunkstorm(args + FreshDataDir());
    const ProgramRun b = RunDunkstorm(args + FreshDataDir());
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

// One mistaken command line. The name becomes the end of the test's name, so it must be unique in
// the list and hold only letters, digits and underscores.
struct BadCase {
    const char* name;
    const char* arguments;
    const char* message;  // part of what stderr must say
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadValues : public ::testing::TestWithParam<BadCase> {};

// Every mistake on the command line is exit code 2, found before any window, sound device or file is opened.
TEST_P(BadValues, ExitTwoWithAClearMessage) {
    const ProgramRun run = RunDunkstorm(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// The nan cases matter because NaN makes every ordered comparison false, so a check such as "value
// <= 0" alone would let it through. 1e400 is beyond the largest double, about 1.8e308, and the
// huge seed has 23 digits where 64 bits hold at most 20. /proc/self/status is a file, so no folder
// can be made below it, whatever the user's rights.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadValues,
    ::testing::Values(BadCase{"unknownScene", "--headless --scene Nowhere", "unknown scene \"Nowhere\""},
                      BadCase{"negativeSeconds", "--headless --seconds -1", "--seconds"},
                      BadCase{"zeroFrameTime", "--headless --frame-dt 0", "--frame-dt"},
                      BadCase{"badWindow", "--headless --window 10x", "--window"},
                      BadCase{"dataDirUnderAFile", "--headless --seconds 0 --data-dir /proc/self/status/x",
                              "data folder"},
                      BadCase{"unknownLogLevel", "--headless --log-level loud", "--log-level"},
                      // Not --headless: the name is checked before a window would be opened.
                      BadCase{"unknownSceneWindowed", "--scene bogus --seconds 1", "unknown scene \"bogus\""},
                      BadCase{"nanFrameTime", "--headless --frame-dt nan", "--frame-dt: must be a finite number"},
                      BadCase{"infFrameTime", "--headless --frame-dt inf", "--frame-dt"},
                      BadCase{"nanSkill", "--headless --autoplay --autoplay-skill nan", "--autoplay-skill"},
                      BadCase{"nanSeconds", "--headless --seconds nan", "--seconds"},
                      BadCase{"hugeSeconds", "--headless --seconds 1e400", "--seconds"},
                      BadCase{"negativeSeed", "--headless --seed -1", "--seed: must be a whole number, 0 or more"},
                      BadCase{"hugeSeed", "--headless --seed 99999999999999999999999", "--seed: too large"},
                      BadCase{"emptyDataDir", "--headless --data-dir ''", "--data-dir: must not be empty"},
                      BadCase{"unknownOption", "--headless --bounce", "--bounce"},
                      BadCase{"remoteConfigNotHttp", "--headless --remote-config file:///etc/passwd",
                              "--remote-config: must be an http:// or https:// address"},
                      BadCase{"adServerNotHttp", "--headless --ad-server 'not an address'", "--ad-server"}),
    [](const auto& info) { return std::string(info.param.name); });

// Output files never land on the stored records: the settings file, under any name, or the files beside it.
TEST(CommandLine, OutputsThatWouldOverwriteTheRecordsAreRefused) {
    const std::filesystem::path dir = FreshDataDir();
    const std::string records = R"({"HighScore": 77})";
    std::ofstream(dir / "settings.json") << records;
    // A link with a harmless name and extension: comparing path texts alone would miss that it
    // leads to the settings file.
    std::filesystem::create_symlink(dir / "settings.json", dir / "alias.png");
    for (const std::string& output : {"--record " + (dir / "settings.json").string(),
                                     "--record " + (dir / "." / "settings.json.tmp-abcdef").string(),
                                     "--screenshot " + (dir / "alias.png").string() + " --scene Game",
                                     "--record " + (dir / "config.json").string(),
                                     "--record " + (dir / "remote-config.json").string()}) {
        SCOPED_TRACE(output);
        const ProgramRun run = RunDunkstorm(output + " --seconds 1 --data-dir " + dir.string());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("would overwrite the stored records"), std::string::npos) << run.err;
    }
    // Read back after all the refused runs: the content must be unchanged to the byte, since a run
    // could report the refusal and still have emptied the file.
    std::ifstream in(dir / "settings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), records);
    std::filesystem::remove_all(dir);
}

// A second game on a data folder in use is refused before it reads or writes anything there.
TEST(CommandLine, DataFolderInUseIsRefused) {
    const std::filesystem::path dir = FreshDataDir();
    std::optional<DataFolderLock> held;
    std::string problem;
    // The test itself takes the lock, on the path Settings derives from the settings file, and so
    // stands in for the first game.
    ASSERT_EQ(DataFolderLock::Acquire(Settings::LockFile(dir / "settings.json"), held, problem),
              DataFolderLock::Result::Locked)
        << problem;
    // A full autoplay game would store settings, so the missing settings.json below shows that the
    // refused run wrote none.
    const ProgramRun run = RunDunkstorm("--headless --scene Game --autoplay --seconds 300 --log-level off --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("is in use by another running dunkstorm"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json"));
    // Gives up the lock. The same command then succeeds and creates settings.json, which shows
    // that the lock alone caused the refusal.
    held.reset();
    EXPECT_EQ(RunDunkstorm("--headless --scene Game --autoplay --seconds 300 --log-level off --data-dir " + dir.string()).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json"));
    std::filesystem::remove_all(dir);
}

// An unknown language is logged as an error but does not stop the run. The second run repeats the
// mistake so that there is a line for --log-level off to silence.
TEST(CommandLine, LogLinesCarryTheirLevel) {
    const ProgramRun run = RunDunkstorm("--headless --seconds 0 --lang 42 --data-dir " + FreshDataDir());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("[error] Unrecognised language \"42\""), std::string::npos) << run.err;
    const ProgramRun quiet = RunDunkstorm("--headless --seconds 0 --lang 42 --log-level off --data-dir " + FreshDataDir());
    EXPECT_EQ(quiet.err, "");
}

}  // namespace
}  // namespace dunk::test
