#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "TestWorld.h"
#include "menu/MainMenuButtons.h"
#include "menu/OutsideAddresses.h"
#include "platform/Os.h"
#include "platform/audio/Audio.h"
#include "scenes/SceneCatalog.h"

namespace dunk::test {
namespace {

class MenuWorld : public TestWorld {
public:
    MenuWorld() { SceneCatalog::RegisterAll(*engine); }
    MainMenuButtons& Buttons() { return *engine->FindComponent<MainMenuButtons>(); }
    // Runs frames until the active scene changes or `seconds` of game time pass; the game time of the change.
    double TimeOfSceneChange(double seconds) {
        const std::string start = engine->ActiveScene();
        while (engine->GetTime().GameSeconds() < seconds) {
            Frame();
            if (engine->ActiveScene() != start) return engine->GetTime().GameSeconds();
        }
        return -1.0;
    }
};

TEST(MainMenu, TheLoadingSceneOpensTheMenuAfterTwoAndAHalfSeconds) {
    MenuWorld w;
    w->LoadSceneNow("Loading");
    const double at = w.TimeOfSceneChange(5.0);
    EXPECT_EQ(w->ActiveScene(), "MainMenu");
    EXPECT_GE(at, 2.5);
    EXPECT_LT(at, 2.5 + 2 * TestWorld::kFrame);
}

struct StartCase {
    const char* op;
    const char* scene;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.scene; }

class StartButtons : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartButtons, LoadTheirModeSixTenthsOfASecondAfterThePress) {
    MenuWorld w;
    w->LoadSceneNow("MainMenu");
    w.Frame();
    const double pressedAt = w->GetTime().GameSeconds();
    ASSERT_TRUE(w.Buttons().Run(GetParam().op));
    const double at = w.TimeOfSceneChange(pressedAt + 2.0);
    EXPECT_EQ(w->ActiveScene(), GetParam().scene);
    EXPECT_NEAR(at - pressedAt, 0.6, TestWorld::kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Modes, StartButtons,
                         ::testing::Values(StartCase{"StartMainModGame", "Game"},
                                           StartCase{"StartSpreeModGame", "SpreeModGame"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(MainMenu, AddressesOpenAndQuitHappenSixTenthsOfASecondAfterEachPress) {
    MenuWorld w;
    w->LoadSceneNow("MainMenu");
    MainMenuButtons& buttons = w.Buttons();
    buttons.RateGame();
    buttons.RateGame();  // two presses, two runs
    buttons.MoreGame();
    w.Run(0.55);
    EXPECT_TRUE(w->GetOs().OpenedUrls().empty());
    w.Run(0.1);
    EXPECT_EQ(w->GetOs().OpenedUrls(), (std::vector<std::string>{OutsideAddresses::kRateUs, OutsideAddresses::kRateUs,
                                                                 OutsideAddresses::kMoreGames}));
    buttons.QuitGame();
    w.Run(0.55);
    EXPECT_FALSE(w->QuitRequested());
    w.Run(0.1);
    EXPECT_TRUE(w->QuitRequested());
}

TEST(MainMenu, TheMusicStartsOnceTwoAndAHalfSecondsIn) {
    MenuWorld w;
    w->LoadSceneNow("MainMenu");
    auto musicPlays = [&] {
        int n = 0;
        for (const PlayRecord& p : w->GetAudio().Plays()) n += p.clip == "music" ? 1 : 0;
        return n;
    };
    w.Run(2.45);
    EXPECT_EQ(musicPlays(), 0);
    w.Run(0.1);
    EXPECT_EQ(musicPlays(), 1);
    w.Run(20.0);
    EXPECT_EQ(musicPlays(), 1);
}

}  // namespace
}  // namespace dunk::test
