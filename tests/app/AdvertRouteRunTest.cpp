// The advert route back to the main menu, in a whole run of the program against a loopback ad server: a
// game over's interstitial, then the result panel's main-menu button shows a video advert first, and
// when it ends the main menu opens and runs at time scale 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunProgram.h"
#include "platform/net/NetRoutes.h"

namespace dunk::test {
namespace {

TEST(AdvertRouteRun, TheResultPanelsMainMenuButtonShowsAnAdvertThenOpensTheMenu) {
    LoopbackServer server;
    httplib::Server& r = server.Routes();
    r.Get("/ads/video.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"title": "Video advert", "image": "img/a.png", "target": "https://www.example.com/ad"})",
                        "application/json");
    });
    std::ifstream icon(std::string(DUNK_BINARY_DIR) + "/icons/dunkstorm.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(icon)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(png.empty());
    r.Get("/ads/img/a.png", [png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    for (const char* none : {"/ads/banner.json", "/ads/display.json"}) {
        r.Get(none, [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    }
    ASSERT_TRUE(StartConfigServer(server));
    const std::string dir = TutorialDoneDataDir();
    const std::string input = dir + "/route.jsonl";
    // Level 1 ends at about 46 s with no basket (a game over); its interstitial plays 6 s; then the press.
    std::ofstream(input) << R"({"t": 56.0, "click": "ResultMainMenuBtn"})" << "\n";
    const ProgramRun run = RunDunkstorm("--headless --scene Game --seconds 59 --summary --data-dir " + dir +
                                        " --input " + input + " --remote-config " + server.Url("/config") +
                                        " --ad-server " + server.Url("/ads"));
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json s = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(s.is_object()) << run.out;
    EXPECT_EQ(s["scene"], "Game") << "the advert of the route is still up";
    EXPECT_EQ(s["ads"]["interstitials"]["video"], 2) << "the game over's and the route's";
    EXPECT_EQ(s["ads"]["advertUp"], true);
    EXPECT_EQ(s["timeScale"], 1.0);

    const std::string after = TutorialDoneDataDir();
    std::ofstream(after + "/route.jsonl") << R"({"t": 56.0, "click": "ResultMainMenuBtn"})" << "\n";
    const ProgramRun later = RunDunkstorm("--headless --scene Game --seconds 64 --summary --data-dir " + after +
                                          " --input " + after + "/route.jsonl --remote-config " +
                                          server.Url("/config") + " --ad-server " + server.Url("/ads"));
    std::filesystem::remove_all(after);
    ASSERT_EQ(later.exitCode, 0) << later.err;
    const nlohmann::json m = nlohmann::json::parse(later.out, nullptr, false);
    ASSERT_TRUE(m.is_object()) << later.out;
    EXPECT_EQ(m["scene"], "MainMenu") << "the menu after the advert";
    EXPECT_EQ(m["ads"]["lastVideoResult"], "finished");
    EXPECT_EQ(m["ads"]["advertUp"], false);
    EXPECT_EQ(m["timeScale"], 1.0) << "the menu runs";
    EXPECT_NE(later.err.find("The ad has been successfully shown."), std::string::npos);
}

}  // namespace
}  // namespace dunk::test
