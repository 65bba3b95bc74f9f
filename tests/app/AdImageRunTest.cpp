// Whole runs of the program against a loopback ad server whose adverts all carry a hostile image (a
// Radiance HDR file and a 16-bit PGM, which a decoder of every format spins or crashes on): the run ends as
// asked, shows no advert, says why in the log, and plays the same game as a run with no ad server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/RunProgram.h"
#include "platform/net/NetRoutes.h"

namespace dunk::test {
namespace {

std::string Sample(const std::string& name) {
    std::ifstream in(std::filesystem::path(DUNK_SOURCE_DIR) / "fuzz/corpus/ad_image" / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(AdImageRun, AHostileAdvertImageIsRefusedAndTheGameIsPlayedAsWithoutAnAdServer) {
    LoopbackServer server(400);
    std::string image;
    for (const char* kind : {"video", "banner", "display"}) {
        server.Routes().Get(std::string("/ads/") + kind + ".json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"title": "Advert", "image": "img/picture", "target": ""})", "application/json");
        });
    }
    server.Routes().Get("/ads/img/picture", [&image](const httplib::Request&, httplib::Response& res) {
        res.set_content(image, "image/png");
    });
    ASSERT_TRUE(StartConfigServer(server));

    const auto play = [&](const std::string& adServer) {
        const std::string dir = FreshDataDir();
        const ProgramRun run = RunDunkstorm("--headless --scene SpreeModGame --autoplay --seconds 20 --summary --data-dir " +
                                            dir + " --remote-config " + server.Url("/config") + adServer);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return std::pair{run, nlohmann::json::parse(run.out, nullptr, false)};
    };
    const auto [plain, without] = play("");
    ASSERT_TRUE(without.is_object()) << plain.out;
    for (const char* file : {"radiance.hdr", "pgm16-2048.pgm"}) {
        SCOPED_TRACE(file);
        image = Sample(file);
        const auto [run, summary] = play(" --ad-server " + server.Url("/ads"));
        ASSERT_TRUE(summary.is_object()) << run.out;
        EXPECT_EQ(summary["match"], without["match"]);
        EXPECT_EQ(summary["frames"], without["frames"]);
        EXPECT_EQ(summary["ads"]["bannerShown"], false);
        EXPECT_EQ(summary["ads"]["advertUp"], false);
        EXPECT_NE(run.err.find("Advert \"banner\" not loaded: its image: the image is not a PNG or JPEG"), std::string::npos)
            << run.err;
    }
}

}  // namespace
}  // namespace dunk::test
