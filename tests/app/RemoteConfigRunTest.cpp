// Whole runs of the program against a loopback configuration service: the summary's "ads" origin and
// switches, the cache kept for the next run, and the data folder's config.json against the command line.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/RunProgram.h"
#include "platform/net/NetRoutes.h"

namespace dunk::test {
namespace {

nlohmann::json Ads(const ProgramRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(run.out, nullptr, false)["ads"];
}

TEST(RemoteConfigRun, FetchedThenCachedThenFromTheConfigFile) {
    LoopbackServer server;
    ASSERT_TRUE(StartConfigServer(server));
    const std::string dir = FreshDataDir();
    const std::string args = "--headless --scene Game --seconds 1 --summary --data-dir " + dir;

    const nlohmann::json none = Ads(RunDunkstorm(args));
    EXPECT_EQ(none["origin"], "default");
    EXPECT_EQ(none["allowAllInterstitials"], false);

    const nlohmann::json fetched = Ads(RunDunkstorm(args + " --remote-config " + server.Url("/config")));
    EXPECT_EQ(fetched["origin"], "remote");
    for (const char* key : {"allowAdmob", "allowBannerInGame", "allowAllInterstitials"}) EXPECT_EQ(fetched[key], true) << key;

    // The service is gone: the next run reports the cached answer and allows nothing.
    const std::string gone = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/config";
    const ProgramRun offline = RunDunkstorm(args + " --remote-config " + gone);
    const nlohmann::json cached = Ads(offline);
    EXPECT_EQ(cached["origin"], "cached");
    EXPECT_EQ(cached["allowAllInterstitials"], false);
    EXPECT_NE(offline.err.find("Remote configuration not fetched from " + gone), std::string::npos) << offline.err;

    // The address from config.json, and the command line over it.
    std::ofstream(dir + "/config.json") << nlohmann::json{{"remoteConfig", server.Url("/missing")}}.dump();
    const nlohmann::json fromFile = Ads(RunDunkstorm(args));
    EXPECT_EQ(fromFile["origin"], "remote");
    EXPECT_EQ(fromFile["allowAdmob"], true);
    EXPECT_EQ(fromFile["allowAllInterstitials"], false);
    EXPECT_EQ(Ads(RunDunkstorm(args + " --remote-config ''"))["origin"], "default");
}

}  // namespace
}  // namespace dunk::test
