// The ad front against a loopback ad server and configuration service: the remote switches, the order of
// the two networks, the banner sequence, the result handling, the advert route to the main menu and the
// reload of the display interstitial in scaled game time.
#include "ads/AdsController.h"

#include <gtest/gtest.h>

#include <atomic>

#include "ads/AdPresenter.h"
#include "ads/AdServices.h"
#include "ads/DisplayAdNetwork.h"
#include "ads/RemoteConfigCtrl.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/ScoreSistem.h"
#include "platform/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/backend/HttpClient.h"
#include "platform/net/NetRoutes.h"
#include "scenes/GameWorld.h"
#include "scenes/ServiceObjects.h"

namespace dunk::test {
namespace {

using Result = VideoAdNetwork::ShowResult;

const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x04\x08\x06\x00"
    "\x00\x00\xa9\xf1\x9e\x7e\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\x38\x11\x20\xf2\x1f\x19\x33\x90\x2e\x00"
    "\x00\x98\x98\x22\xb1\x09\xac\x1f\xcb\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    75);

// A game world whose scene "Holder" has only the kept service objects; "MainMenu" is the real one.
class AdWorld : public GameWorld {
public:
    explicit AdWorld(const EngineDef& def) : GameWorld("MainMenu", def) {
        engine->Scenes().Register("Holder", [](Engine& e) { AddServiceObjects(e); });
        engine->LoadSceneNow("Holder");
        Settled(0.2);
    }
    // Frames that take every network answer before they run.
    void Settled(double seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) {
            engine->Settle(3000);
            Frame();
        }
    }
    AdsController& Ads() const { return *AdsController::Instance; }
    VideoAdNetwork& Video() const { return AdServices::Of(*engine).Video(); }
    DisplayAdNetwork& Display() const { return AdServices::Of(*engine).Display(); }
    bool CardUp() const { return AdServices::Of(*engine).Presenter().CardUp(); }
    // Loads "Holder" again, to see whether a later step goes to the main menu.
    void BackToHolder() {
        engine->LoadSceneNow("Holder");
        Settled(0.1);
    }
};

class AdsControllerTest : public testing::Test {
protected:
    void SetUp() override {
        httplib::Server& r = server_.Routes();
        const auto advert = [this](const char* title, std::atomic<bool>& fill, std::atomic<int>& count) {
            return [this, title, &fill, &count](const httplib::Request&, httplib::Response& res) {
                ++count;
                if (&fill == &videoFill_ && videoDown_) {
                    res.status = 503;
                    return;
                }
                if (!fill) {
                    res.status = 204;
                    return;
                }
                res.set_content(std::string(R"({"title": ")") + title +
                                    R"(", "image": "img/a.png", "target": "https://www.example.com/ad"})",
                                "application/json");
            };
        };
        r.Get("/ads/video.json", advert("Video advert", videoFill_, videoRequests_));
        r.Get("/ads/banner.json", advert("Banner advert", bannerFill_, bannerRequests_));
        r.Get("/ads/display.json", advert("Display advert", displayFill_, displayRequests_));
        r.Get("/ads/img/a.png", [](const httplib::Request&, httplib::Response& res) { res.set_content(kPng, "image/png"); });
        ASSERT_TRUE(StartConfigServer(server_));
    }

    std::unique_ptr<AdWorld> World(const std::string& configPath, std::string adServer = "") {
        EngineDef def;
        def.services.remoteConfigUrl = configPath.empty() ? "" : server_.Url(configPath);
        def.services.adServerUrl = adServer.empty() ? server_.Url("/ads") : adServer;
        def.services.timeoutMs = 1000;
        auto world = std::make_unique<AdWorld>(def);
        world->Settled(0.2);
        return world;
    }

    LoopbackServer server_;
    std::atomic<bool> videoFill_{true}, bannerFill_{true}, displayFill_{true};
    std::atomic<bool> videoDown_{false};  // the video requests fail: the network cannot initialize
    std::atomic<int> videoRequests_{0}, bannerRequests_{0}, displayRequests_{0};
};

TEST_F(AdsControllerTest, WithAllSwitchesOffRequestsOnlyLogButTheAdvertRouteStillShowsAReadyVideo) {
    auto w = World("/alloff");
    ASSERT_TRUE(w->Video().IsReady());
    ASSERT_TRUE(w->Display().IsLoaded());
    w->log.ClearCaptured();
    w->Ads().BannerShow();
    w->Ads().ShowInterstitial();
    w->Settled(2.0);
    EXPECT_TRUE(w->Logged(LogLevel::Info, "Show banner is not allowed from remote ctrl"));
    EXPECT_TRUE(w->Logged(LogLevel::Info, "Interstitials are not allowed"));
    EXPECT_FALSE(w->Video().BannerShown());
    EXPECT_FALSE(w->CardUp());

    w->Ads().BackToMainMenuWithAds();
    EXPECT_TRUE(w->CardUp()) << "the video route does not ask the interstitial switch";
    videoFill_ = false;  // the next video is not filled
    w->Settled(AdPresenter::kVideoSeconds + 0.5);
    EXPECT_TRUE(w->Logged(LogLevel::Info, "The ad has been successfully shown."));
    EXPECT_EQ((*w)->ActiveScene(), "MainMenu");

    // No video ready: straight to the main menu.
    w->BackToHolder();
    ASSERT_FALSE(w->Video().IsReady());
    w->Ads().BackToMainMenuWithAds();
    EXPECT_FALSE(w->CardUp());
    w->Frame();
    EXPECT_EQ((*w)->ActiveScene(), "MainMenu");
}

TEST_F(AdsControllerTest, TheVideoNetworkGoesFirstAndTheDisplayReloadWaitsSixtySecondsOfGameTime) {
    auto w = World("/config");
    ASSERT_TRUE(w->Video().IsReady());
    ASSERT_TRUE(w->Display().IsLoaded());
    EXPECT_EQ(w->Display().Loads(), 1);
    w->Ads().ShowInterstitial();
    EXPECT_EQ(w->Video().Shown(), 1);
    EXPECT_EQ(w->Display().Shown(), 0);
    EXPECT_NE(w->Any("AdCountdown"), nullptr) << "a video card";

    // Game time and sound stand still under the card, and the pointer reaches only the card.
    const double before = w->GameTime();
    EXPECT_TRUE((*w)->GetAudio().Held());
    w->Tap();
    w->Settled(1.0);
    EXPECT_EQ(w->GameTime(), before);
    EXPECT_TRUE(w->CardUp());
    videoFill_ = false;
    w->Settled(AdPresenter::kVideoSeconds);
    ASSERT_FALSE(w->CardUp());
    EXPECT_STREQ(w->Video().LastResult(), "finished");
    EXPECT_FALSE((*w)->GetAudio().Held());
    EXPECT_GT(w->GameTime(), before);

    // The video network has nothing now: the display interstitial shows, and is loaded again 60 s of
    // game time later, time that stands still while the time scale is 0.
    ASSERT_FALSE(w->Video().IsReady());
    w->Ads().ShowInterstitial();
    EXPECT_EQ(w->Display().Shown(), 1);
    EXPECT_FALSE(w->Display().IsLoaded());
    w->Click("AdCloseBtn");
    ASSERT_FALSE(w->CardUp());
    (*w)->GetTime().SetTimeScale(0.0f);
    w->Run(100.0);
    EXPECT_EQ(w->Display().Loads(), 1);
    (*w)->GetTime().SetTimeScale(1.0f);
    w->Settled(AdsController::kBannerPoll);  // any short wait
    w->Settled(60.0 - 2.0 * AdsController::kBannerPoll);
    EXPECT_EQ(w->Display().Loads(), 1) << "not yet";
    w->Settled(1.0);
    EXPECT_EQ(w->Display().Loads(), 2);
    EXPECT_TRUE(w->Display().IsLoaded());
    EXPECT_TRUE(w->Logged(LogLevel::Info, "InterstitialLoad"));
}

TEST_F(AdsControllerTest, BannerHideWhileTheSequenceWaitsKeepsTheBannerDown) {
    videoDown_ = true;  // the video network cannot initialize yet
    auto w = World("/config");
    ASSERT_FALSE(w->Video().IsInitialized());
    w->Ads().BannerShow();
    EXPECT_TRUE(w->Ads().BannerWaiting());
    w->Settled(2.0);
    w->Ads().BannerHide();
    videoDown_ = false;
    w->Settled(VideoAdNetwork::kRetrySeconds + 2.0);
    ASSERT_TRUE(w->Video().IsInitialized());
    EXPECT_FALSE(w->Video().BannerShown()) << "the stopped sequence never shows it";
    EXPECT_EQ(bannerRequests_, 0);

    // Asked again, the banner comes up at the bottom centre; hidden, it stays built.
    w->Ads().BannerShow();
    w->Settled(1.0);
    EXPECT_TRUE(w->Video().BannerShown());
    const GameObject* banner = (*w)->Find("AdBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetTransform().LocalPosition().x, 0.0f);
    Vec2 centre, size;
    ASSERT_TRUE((*w)->GetUi().CanvasRect(*banner, centre, size));
    EXPECT_LT((*w)->GetUi().CanvasToScreen(centre - Vec2(0.0f, size.y * 0.5f)).y, 1.0f) << "on the screen's bottom edge";
    w->Ads().BannerHide();
    EXPECT_FALSE(w->Video().BannerShown());
    EXPECT_NE(w->Any("AdBanner"), nullptr);
}

TEST_F(AdsControllerTest, EachVideoResultGoesToTheMainMenuAndAnyOtherStays) {
    auto w = World("/config");
    struct Case {
        Result result;
        LogLevel level;
        const char* line;
    };
    for (const Case& c : {Case{Result::Failed, LogLevel::Error, "The ad failed to show."},
                          Case{Result::Skipped, LogLevel::Info, "The ad has been skipped before reaching the end."},
                          Case{Result::Finished, LogLevel::Info, "The ad has been successfully shown."}}) {
        w->BackToHolder();
        w->log.ClearCaptured();
        w->Ads().HandleShowResult1(c.result);
        w->Frame();
        EXPECT_TRUE(w->Logged(c.level, c.line)) << c.line;
        EXPECT_EQ((*w)->ActiveScene(), "MainMenu") << c.line;
    }
    w->BackToHolder();
    w->log.ClearCaptured();
    w->Ads().HandleShowResult1(static_cast<Result>(7));
    w->Frame();
    EXPECT_EQ((*w)->ActiveScene(), "Holder");
    EXPECT_TRUE(w->log.Captured().empty());
}

TEST_F(AdsControllerTest, TheAdvertRouteShowsTheDisplayInterstitialAndLeavesWhenItCloses) {
    videoFill_ = false;
    auto w = World("/config");
    ASSERT_FALSE(w->Video().IsReady());
    ASSERT_TRUE(w->Display().IsLoaded());
    w->Ads().BackToMainMenuWithAds();
    ASSERT_TRUE(w->CardUp());
    w->Settled(1.0);
    EXPECT_EQ((*w)->ActiveScene(), "Holder") << "waits for the close";
    (*w)->GetInput().BackKey();  // the back key closes a display card
    w->Frame();
    EXPECT_FALSE(w->CardUp());
    w->Frame();
    EXPECT_EQ((*w)->ActiveScene(), "MainMenu");

    // The display switch off (a wrong type reads as false): no advert, the main menu at once.
    w.reset();  // one engine at a time: the kept instances are the run's
    auto off = World("/wrongtypes");
    ASSERT_TRUE(off->Display().IsLoaded());
    off->Ads().BackToMainMenuWithAds();
    EXPECT_FALSE(off->CardUp());
    off->Frame();
    EXPECT_EQ((*off)->ActiveScene(), "MainMenu");
}

TEST_F(AdsControllerTest, WithoutAReachableServerNoAdvertIsEverReady) {
    for (const std::string& ads : {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ads",
                                   std::string("http://ads.dunkstorm.invalid/ads")}) {
        SCOPED_TRACE(ads);
        auto w = World("/config", ads);
        w->Ads().BannerShow();
        w->Settled(VideoAdNetwork::kRetrySeconds + 1.0);
        w->Ads().ShowInterstitial();
        w->Ads().BackToMainMenuWithAds();
        EXPECT_FALSE(w->Video().IsReady());
        EXPECT_FALSE(w->Display().IsLoaded());
        EXPECT_FALSE(w->CardUp());
        EXPECT_FALSE(w->Video().BannerShown());
        EXPECT_TRUE(w->Ads().BannerWaiting());
        w->Frame();
        EXPECT_EQ((*w)->ActiveScene(), "MainMenu");
    }
}

// The judgement asks for an interstitial after spree levels 1, 3, 5, 7, 9 and 11 and at every game's
// end; with no switches fetched each request is only logged, which is what is counted here.
TEST(AdsInTheGame, InterstitialsAreAskedForAtTheRightPoints) {
    struct Case {
        const char* scene;
        int level;
        int score;
        bool asked;
    };
    std::vector<Case> cases;
    for (int level = 1; level <= 11; ++level) cases.push_back({"SpreeModGame", level, 50 * level, level % 2 == 1});
    cases.push_back({"SpreeModGame", 12, 600, true});  // the last level reached without the win: game over
    cases.push_back({"SpreeModGame", 4, 960, true});   // a win
    cases.push_back({"SpreeModGame", 2, 10, true});    // game over
    cases.push_back({"Game", 1, 30, false});           // a completed standard level
    cases.push_back({"Game", 3, 300, true});           // a standard win
    cases.push_back({"Game", 2, 10, true});            // a standard game over
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level) + " score " + std::to_string(c.score));
        GameWorld w(c.scene);
        w->GetSettings().SetInt("TutorAvailability", 0);
        w.On<LevelsController>().currentLevel = c.level;
        w.On<ScoreSistem>().curScore = c.score;
        ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome != "none"; }));
        w.Run(1.5);
        int asked = 0;
        for (const LogLine& line : w.log.Captured()) asked += line.text == "Interstitials are not allowed";
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_NE(AdsController::Instance, nullptr);
    }
}

}  // namespace
}  // namespace dunk::test
