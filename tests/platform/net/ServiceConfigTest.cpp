/*
 * Writes one small configuration file after another into a temporary directory and checks what
 * ServiceConfig::Load makes of it: a missing or unusable value keeps its default, and unusable
 * content also logs an error. The last part puts a FIFO in the file's place.
 */
#include "platform/net/ServiceConfig.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/Log.h"

namespace dunk {
namespace {

namespace fs = std::filesystem;

TEST(ServiceConfigTest, ReadsWhatIsThereAndKeepsTheDefaultsForTheRest) {
    std::string pattern = testing::TempDir() + "dunk-services-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path file = fs::path(pattern) / "config.json";
    const ServiceConfig defaults;
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        std::string remote;
        int timeoutMs;
        bool error;
    };
    // A missing file is no error, and neither is a timeout that is too small: 5 is raised to the
    // minimum without an error as the first log line.
    const Case cases[] = {
        {"noFile", nullptr, "", defaults.timeoutMs, false},
        {"good", R"({"remoteConfig": "http://h/c", "timeoutMs": 1500})", "http://h/c", 1500, false},
        {"clamped", R"({"timeoutMs": 5})", "", ServiceConfig::kMinTimeoutMs, false},
        {"wrongTypes", R"({"remoteConfig": 7, "timeoutMs": "soon"})", "", defaults.timeoutMs, true},
        {"notJson", "remoteConfig=http://h/c", "", defaults.timeoutMs, true},
        {"notAnObject", R"(["http://h/c"])", "", defaults.timeoutMs, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load opens the file.
        if (c.text != nullptr) std::ofstream(file) << c.text;
        Log log;
        log.SetEcho(false);
        log.SetCapture(true);
        const ServiceConfig config = ServiceConfig::Load(file, log);
        EXPECT_EQ(config.remoteConfigUrl, c.remote);
        EXPECT_EQ(config.timeoutMs, c.timeoutMs);
        EXPECT_EQ(config.adServerUrl, "");
        EXPECT_EQ(config.videoGameId, defaults.videoGameId);
        // Looks at the first captured line alone; an empty log counts as no error.
        EXPECT_EQ(!log.Captured().empty() && log.Captured().front().level == LogLevel::Error, c.error);
    }
    // A FIFO in the file's place is refused at once instead of waiting for a writer.
    fs::remove(file);
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does, so a plain open would hang the test.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    EXPECT_EQ(ServiceConfig::Load(file, log).remoteConfigUrl, "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Service configuration not read: " + file.string() + " is not a regular file; online services use their defaults"));
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace dunk
