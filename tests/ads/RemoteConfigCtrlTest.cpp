/*
 * Checks how the remote switches follow a configuration fetch, with real HTTP requests to a
 * loopback server. Each test builds an engine with World(), which loads a scene of service objects
 * and so starts a fetch, lets the answer in with Settle() and then compares Switches() with the
 * expected values. Engines built in one test share a cache file on disk, so a later one can fall
 * back on what an earlier one fetched. The tests end one engine before building the next, because
 * RemoteConfigCtrl::Instance is shared by the whole process.
 */
#include "ads/RemoteConfigCtrl.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>

#include "TestWorld.h"
#include "platform/backend/FileStore.h"
#include "platform/backend/HttpClient.h"
#include "platform/net/NetRoutes.h"
#include "platform/net/RemoteConfigService.h"
#include "scenes/ServiceObjects.h"

namespace dunk {
namespace {

namespace fs = std::filesystem;
using test::LoopbackServer;
using test::TestWorld;

// The server and the folder are made anew for each test, so neither the request count nor the
// cache carries over from one test to another.
class RemoteConfigCtrlTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "dunk-remotectrl-XXXXXX";
        // mkdtemp replaces the X's inside `pattern` itself, so dir_ can be taken from it only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // First all on, then the same without "SetAllInterstitialsOn".
        server_.Routes().Get("/sequence", [this](const httplib::Request&, httplib::Response& res) {
            // The count goes up before it is compared: request 1 gets the full set, request 2 and
            // later ones the shorter one. It is atomic because the server runs handlers on its own
            // threads.
            res.set_content(++sequence_ == 1 ? test::kAllOn : R"({"SetAdmobOn": true, "SetNimbusBannerInGameOn": true})",
                            "application/json");
        });
        ASSERT_TRUE(test::StartConfigServer(server_));
    }
    void TearDown() override {
        server_.Stop();
        fs::remove_all(dir_);
    }

    // Runs no frame itself, so a caller can still look at the state before an answer has been
    // taken.
    std::unique_ptr<TestWorld> World(const std::string& url) {
        EngineDef def;
        def.services.remoteConfigUrl = url;
        def.services.timeoutMs = 800;
        def.remoteConfigCache = dir_ / "remote-config.json";
        auto world = std::make_unique<TestWorld>(def);
        (*world)->Scenes().Register("Holder", [](Engine& engine) { AddServiceObjects(engine); });
        (*world)->LoadSceneNow("Holder");
        return world;
    }
    // Frames, each taking every answer that has come, until the fetches started so far have completed.
    static void Settle(TestWorld& world) {
        // Settle comes before Frame in each round, so that the frame already sees the answers just
        // delivered. The wait of 3000 is longer than the 800 ms request timeout, so a fetch that
        // gets no answer has failed by then.
        for (int i = 0; i < 10; ++i) {
            world->Settle(3000);
            world.Frame();
        }
    }
    // Counts over the whole captured log, which these tests never clear, so the number is a
    // running total for that engine.
    static int Started(const TestWorld& world) {
        int n = 0;
        for (const LogLine& line : world.log.Captured()) n += line.level == LogLevel::Error && line.text == "RemoteConfigCtrl started";
        return n;
    }
    // The order is Admob, in-game banner, all interstitials. Without an instance the list is
    // empty, which equals none of the expected lists, so a comparison fails instead of reading
    // through null.
    static std::vector<bool> Switches() {
        const RemoteConfigCtrl* c = RemoteConfigCtrl::Instance;
        if (c == nullptr) return {};
        return {c->AllowAdmob(), c->AllowBannerInGame(), c->AllowAllInterstitials()};
    }

    fs::path dir_;
    LoopbackServer server_;
    std::atomic<int> sequence_{0};
};

const std::vector<bool> kAllOff{false, false, false};
const std::vector<bool> kAllOnSwitches{true, true, true};

TEST_F(RemoteConfigCtrlTest, EachOriginLogsItsLineAndOnlyRemoteSetsTheSwitches) {
    {
        auto world = World("");
        Settle(*world);
        EXPECT_TRUE(world->Logged(LogLevel::Info, "No settings loaded this session; using default values."));
        EXPECT_EQ(Switches(), kAllOff);
        EXPECT_EQ(server_.Requests(), 0);
    }
    EXPECT_EQ(RemoteConfigCtrl::Instance, nullptr) << "the instance goes with its engine";
    {
        auto world = World(server_.Url("/config"));
        EXPECT_EQ(Started(*world), 1);
        EXPECT_EQ(Switches(), kAllOff) << "false until the answer comes";
        Settle(*world);
        EXPECT_TRUE(world->Logged(LogLevel::Info, "New settings loaded this session; update values accordingly."));
        EXPECT_EQ(Switches(), kAllOnSwitches);
    }
    {
        // The next run cannot reach the service: the cache of the last run is used, the switches stay off.
        auto world = World(server_.Url("/status500"));
        Settle(*world);
        EXPECT_TRUE(world->Logged(LogLevel::Info,
                                  "No settings loaded this session; using cached values from a previous session."));
        // The cache holds the all-on answer of the engine before, so this shows that cached values
        // are not applied to the switches.
        EXPECT_EQ(Switches(), kAllOff);
        EXPECT_EQ(*(*world)->GetRemoteConfig().LastOrigin(), ConfigOrigin::Cached);
    }
}

TEST_F(RemoteConfigCtrlTest, ASceneLoadedAgainKeepsOneInstanceAndFetchesOnceMore) {
    auto world = World(server_.Url("/sequence"));
    Settle(*world);
    RemoteConfigCtrl* first = RemoteConfigCtrl::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Switches(), kAllOnSwitches);

    (*world)->LoadSceneNow("Holder");
    Settle(*world);
    EXPECT_EQ(RemoteConfigCtrl::Instance, first);
    size_t copies = 0;
    // Counts live components rather than looking at Instance, which would not reveal a second one.
    for (const Component* c : (*world)->LiveComponents()) copies += dynamic_cast<const RemoteConfigCtrl*>(c) != nullptr;
    EXPECT_EQ(copies, 1u) << "the copy's object is gone";
    EXPECT_EQ(Started(*world), 2);
    EXPECT_EQ(server_.Requests(), 2);
    EXPECT_EQ((*world)->GetRemoteConfig().FetchesCompleted(), 2);
    // The second answer lacks "SetAllInterstitialsOn": interstitials go off although they were on.
    EXPECT_EQ(Switches(), (std::vector<bool>{true, true, false}));
}

TEST_F(RemoteConfigCtrlTest, ABadAnswerLeavesTheSwitchesAsTheyAre) {
    for (const char* path : {"/notjson", "/huge", "/slow", "/wrongtypes"}) {
        SCOPED_TRACE(path);
        auto world = World(server_.Url(path));
        Settle(*world);
        // Each path has a fresh engine, so unchanged means all off. The answer of "/wrongtypes" is
        // still applied, switch by switch: two read as false and the third as true.
        EXPECT_EQ(Switches(), (std::string(path) == "/wrongtypes" ? std::vector<bool>{false, false, true} : kAllOff));
    }
}

TEST_F(RemoteConfigCtrlTest, FramesGoOnWhileTheServiceIsSlowOrAway) {
    struct Case {
        std::string url;
        // False for the unresolvable host: its lookup may fail at once or later, so nothing is
        // asserted about the request in flight.
        bool stillOut;  // the answer cannot have come within the first frames
    };
    for (const Case& c : {Case{server_.Url("/slow"), true}, Case{server_.Url("/drip"), true},
                          Case{"http://config.dunkstorm.invalid/", false}}) {
        SCOPED_TRACE(c.url);
        auto world = World(c.url);
        // Frames without waiting: the game runs on while the answer is out.
        for (int i = 0; i < 30; ++i) world->Frame();
        EXPECT_EQ((*world)->GetTime().FrameCount(), 30);
        if (c.stillOut) {
            EXPECT_EQ((*world)->GetHttp().InFlight(), 1u);
            EXPECT_FALSE((*world)->GetRemoteConfig().LastOrigin());
        }
        EXPECT_EQ(Switches(), kAllOff);
        Settle(*world);
        EXPECT_EQ((*world)->GetRemoteConfig().FetchesCompleted(), 1);
        // A failed fetch counts as completed too and sets an origin, so the dereference is valid
        // here, unlike during the first frames.
        EXPECT_NE(*(*world)->GetRemoteConfig().LastOrigin(), ConfigOrigin::Remote);
    }
}

}  // namespace
}  // namespace dunk
