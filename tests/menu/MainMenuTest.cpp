/*
 * Runs the loading scene and the main menu frame by frame and checks what each press does and
 * when. The timing tests use MenuWorld and call the menu's operations directly, while the
 * GameWorld tests click objects by name, so that the wiring of the buttons is covered too. Delays
 * are measured in game time, usually by looking just before and just after the expected moment.
 * Opened addresses are read back from the OS service. The remaining tests cover the leaderboard
 * panel, the language of the rating request and the camera's field of view on different screens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "menu/LeaderboardPanel.h"
#include "menu/MainMenuButtons.h"
#include "menu/OutsideAddresses.h"
#include "platform/Os.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Label.h"
#include "scenes/GameWorld.h"
#include "scenes/SceneCatalog.h"

namespace dunk::test {
namespace {

class MenuWorld : public TestWorld {
public:
    // Registers the scenes but loads none; each test picks its first one with LoadSceneNow.
    MenuWorld() { SceneCatalog::RegisterAll(*engine); }
    // The result of the search is dereferenced unchecked, so a scene with MainMenuButtons has to
    // be loaded first.
    MainMenuButtons& Buttons() { return *engine->FindComponent<MainMenuButtons>(); }
    // Runs frames until the active scene changes or `seconds` of game time pass; the game time of the change.
    double TimeOfSceneChange(double seconds) {
        // `seconds` is compared with the game clock itself, not with the time since the call, so a
        // caller that starts later adds its own start time, as in pressedAt + 2.0.
        const std::string start = engine->ActiveScene();
        while (engine->GetTime().GameSeconds() < seconds) {
            Frame();
            if (engine->ActiveScene() != start) return engine->GetTime().GameSeconds();
        }
        // No change in time. As a negative time this also fails the callers' checks on the moment
        // of the change.
        return -1.0;
    }
};

TEST(MainMenu, TheLoadingSceneOpensTheMenuAfterTwoAndAHalfSeconds) {
    MenuWorld w;
    w->LoadSceneNow("Loading");
    const double at = w.TimeOfSceneChange(5.0);
    EXPECT_EQ(w->ActiveScene(), "MainMenu");
    EXPECT_GE(at, 2.5);
    // The change is noticed only after the frame that made it, hence the slack of two frames.
    EXPECT_LT(at, 2.5 + 2 * TestWorld::kFrame);
}

// The loading bar follows the wait for the menu (all preparation is done at once without a window, so the
// wait is what it shows): about a third full at a third of the wait, never full before the menu comes, and
// it waits for the preparation when that lags.
TEST(MainMenu, TheLoadingBarShowsTheWaitForTheMenu) {
    MenuWorld w;
    w->LoadSceneNow("Loading");
    // Looks the label up anew on each call and so works only while the Loading scene is active.
    // stoi reads the leading digits and ignores whatever follows them.
    auto percent = [&] { return std::stoi(w->Find("LoadingPercent")->GetComponent<Label>()->text); };
    const double start = w->GetTime().GameSeconds();
    w.RunUntilGameTime(start + 0.3);
    // 0.3 s of the 2.5 s wait is 12 percent; 1.25 s below is 50.
    EXPECT_NEAR(percent(), 12, 1);
    w.RunUntilGameTime(start + 1.25);
    EXPECT_NEAR(percent(), 50, 1);
    // The wait alone would still show about 50, so 25 proves that the smaller of the two shares is
    // shown.
    w->SetPreparedShare(0.25f);
    w.Frame();
    EXPECT_EQ(percent(), 25) << "the preparation lags behind the wait";
    w->SetPreparedShare(1.0f);
    w.RunUntilGameTime(start + 2.4);
    // 2.4 of 2.5 s is 96 percent. The scene is checked first because the label is gone once the
    // menu has replaced it.
    ASSERT_EQ(w->ActiveScene(), "Loading");
    EXPECT_GT(percent(), 90);
    EXPECT_LT(percent(), 100);
}

// `op` is the name given to MainMenuButtons::Run, not the name of a button object in the scene.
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
    // Gives the change up to 2 s after the press, well beyond the expected 0.6 s, so that a late
    // change is reported with its real time.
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
    // All three are called without a frame between them, so their delays run side by side. The
    // list checked below also requires the addresses in the order of the presses.
    buttons.MoreGame();
    w.Run(0.55);
    EXPECT_TRUE(w->GetOs().OpenedUrls().empty());
    // 0.55 + 0.1 s brings the clock to 0.65 s after the presses, just past the 0.6 s delay.
    w.Run(0.1);
    EXPECT_EQ(w->GetOs().OpenedUrls(), (std::vector<std::string>{OutsideAddresses::kRateUs, OutsideAddresses::kRateUs,
                                                                 OutsideAddresses::kMoreGames}));
    buttons.QuitGame();
    w.Run(0.55);
    EXPECT_FALSE(w->QuitRequested());
    w.Run(0.1);
    EXPECT_TRUE(w->QuitRequested());
}

// The music starts 2.5 s in; the arena's murmur fills the menu from its first frame until then and under it.
TEST(MainMenu, TheMusicStartsOnceTwoAndAHalfSecondsInOverTheArenasMurmur) {
    MenuWorld w;
    w->LoadSceneNow("MainMenu");
    // Counts every start of the clip so far, so a restart would show up as a second one.
    auto musicPlays = [&] {
        int n = 0;
        for (const PlayRecord& p : w->GetAudio().Plays()) n += p.clip == "music" ? 1 : 0;
        return n;
    };
    w.Run(0.05);
    int crowd = 0;
    for (const PlayRecord& p : w->GetAudio().Plays()) {
        if (p.clip != "crowd") continue;
        ++crowd;
        EXPECT_TRUE(p.loop);
        // The murmur has to begin within the first 0.05 s, and as a loop, since a single start
        // must last until the music and beyond.
        EXPECT_LT(p.gameTime, 0.05);
    }
    EXPECT_EQ(crowd, 1);
    // The clock is now at 2.45 s, just short of the music's start; the next 0.1 s crosses 2.5 s.
    // The 20 s after that show that it is not started again.
    w.Run(2.4);
    EXPECT_EQ(musicPlays(), 0);
    w.Run(0.1);
    EXPECT_EQ(musicPlays(), 1);
    w.Run(20.0);
    EXPECT_EQ(musicPlays(), 1);
}

}  // namespace
}  // namespace dunk::test

namespace dunk::test {
namespace {

// What a button of the real menu does when clicked: load a scene, open an address, quit, or show a panel.
struct ButtonCase {
    const char* name;
    // Holds the name of the button that opens the panel, such as "RateUsBtn", because it is passed
    // to Click.
    const char* panel;   // opened first by its button, or ""
    const char* button;  // clicked
    // Decides how `value` is read; Quit does not use it.
    enum Effect { Scene, Address, Quit, Shows, Hides } effect;
    std::string value;  // the scene, the address or the object
    bool delayed;       // 0.6 s after the press, else at once
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class MenuButtons : public ::testing::TestWithParam<ButtonCase> {};

// Tells whether the effect is visible now. The test asks both before the delay has passed and
// after it, so this must only look and change nothing. `opened` is the list filled by the test's
// own URL opener.
bool EffectSeen(GameWorld& w, const ButtonCase& c, const std::vector<std::string>& opened) {
    switch (c.effect) {
        case ButtonCase::Scene:
            return w->ActiveScene() == c.value;
        case ButtonCase::Address:
            // The whole list has to match, so an address opened twice or a second address fails as
            // well.
            return opened == std::vector<std::string>{c.value};
        case ButtonCase::Quit:
            return w->QuitRequested();
        case ButtonCase::Shows:
            return w.Shown(c.value);
        case ButtonCase::Hides:
            // Also true of a panel that was never opened. The Hides rows therefore name an opening
            // button, and the Shows row for the same panel proves that this button works.
            return !w.Shown(c.value);
    }
    return false;
}

TEST_P(MenuButtons, RunTheirOperationAfterTheirDelay) {
    const ButtonCase& c = GetParam();
    GameWorld w("MainMenu");
    std::vector<std::string> opened;
    // Takes the place of the system's opener: it notes the address and returns true, which reports
    // success.
    w->GetOs().SetUrlOpener([&](const std::string& address, std::string&) {
        opened.push_back(address);
        return true;
    });
    w.Frame();
    if (c.panel[0] != '\0') {
        w.Click(c.panel);
        w.Frame();
    }
    // Buttons without a delay are checked straight after this click, with no further frames run by
    // the test.
    w.Click(c.button);
    if (c.delayed) {
        w.Run(0.5);
        EXPECT_FALSE(EffectSeen(w, c, opened)) << "too early";
        // 0.5 + 0.12 s is 0.62 s after the click, just past the 0.6 s delay.
        w.Run(0.12);
    }
    EXPECT_TRUE(EffectSeen(w, c, opened));
    // Matters most for the rows whose effect is not an address: EffectSeen ignores `opened` there,
    // and this check limits what such a button may open.
    const std::set<std::string> configured{OutsideAddresses::kRateUs, OutsideAddresses::kMoreGames,
                                           OutsideAddresses::kOtherGame, OutsideAddresses::kPrivacyPolicy};
    for (const std::string& address : opened) EXPECT_TRUE(configured.count(address)) << address;
    EXPECT_EQ(w->GetOs().OpenedUrls(), opened) << "every address goes through the OS service";
    for (const std::string& address : opened) EXPECT_TRUE(w.LoggedContaining(LogLevel::Info, address));
}

// The two buttons inside panels that lead outside, RateBtn and AllGamesBtn, wait 0.6 s, while
// OtherGameBtn and PrivacyPolicyBtn act at once. Each panel has one row for showing and one for
// hiding.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuButtons,
    ::testing::Values(
        ButtonCase{"Play", "", "StartMainModeBtn", ButtonCase::Scene, "Game", true},
        ButtonCase{"Spree", "", "StartSpreeModeBtn", ButtonCase::Scene, "SpreeModGame", true},
        ButtonCase{"Quit", "", "QuitBtn", ButtonCase::Quit, "", true},
        ButtonCase{"Rate", "RateUsBtn", "RateBtn", ButtonCase::Address, OutsideAddresses::kRateUs, true},
        ButtonCase{"AllGames", "MoreGamesBtn", "AllGamesBtn", ButtonCase::Address, OutsideAddresses::kMoreGames, true},
        ButtonCase{"OtherGame", "MoreGamesBtn", "OtherGameBtn", ButtonCase::Address, OutsideAddresses::kOtherGame,
                   false},
        ButtonCase{"Privacy", "", "PrivacyPolicyBtn", ButtonCase::Address, OutsideAddresses::kPrivacyPolicy, false},
        ButtonCase{"Records", "", "RecordsBtn", ButtonCase::Shows, "RecordsPanel", false},
        ButtonCase{"RecordsClose", "RecordsBtn", "RecordsCloseBtn", ButtonCase::Hides, "RecordsPanel", false},
        ButtonCase{"MyResults", "", "MyResultsBtn", ButtonCase::Shows, "MyResultsPanel", false},
        ButtonCase{"MyResultsClose", "MyResultsBtn", "MyResultsCloseBtn", ButtonCase::Hides, "MyResultsPanel", false},
        ButtonCase{"MoreGames", "", "MoreGamesBtn", ButtonCase::Shows, "MoreGamesPanel", false},
        ButtonCase{"MoreGamesClose", "MoreGamesBtn", "MoreGamesCloseBtn", ButtonCase::Hides, "MoreGamesPanel", false},
        ButtonCase{"RateUs", "", "RateUsBtn", ButtonCase::Shows, "RateUsPanel", false},
        ButtonCase{"RateUsClose", "RateUsBtn", "RateUsCloseBtn", ButtonCase::Hides, "RateUsPanel", false},
        ButtonCase{"Leaderboard", "", "LeaderBoardBtn", ButtonCase::Shows, "LeaderboardBg", false},
        ButtonCase{"LeaderboardClose", "LeaderBoardBtn", "LeaderboardCloseBtn", ButtonCase::Hides, "LeaderboardBg",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenu, AnOpenPanelTakesTheTapsMeantForTheButtonsUnderIt) {
    GameWorld w("MainMenu");
    w.Frame();
    w.Click("RecordsBtn");
    w.Click("StartMainModeBtn");  // under the dimmed screen
    // Longer than the 0.6 s delay of the start button, so a press that got through would have
    // changed the scene by now.
    w.Run(1.0);
    EXPECT_EQ(w->ActiveScene(), "MainMenu");
    EXPECT_TRUE(w.Shown("RecordsPanel"));
}

TEST(MainMenu, TheLeaderboardButtonsOnlyShowAndHideTheBackground) {
    GameWorld w("MainMenu");
    w.Frame();
    // Compared again at the end, to show that opening and closing the panel neither creates nor
    // destroys objects.
    const size_t objects = w->ObjectCount();
    w.Click("LeaderBoardBtn");
    EXPECT_TRUE(w.Any("LeaderboardBg")->ActiveSelf());
    w.Click("LeaderboardCloseBtn");
    w.Run(1.0);
    EXPECT_FALSE(w.Any("LeaderboardBg")->ActiveSelf());
    EXPECT_TRUE(w->GetOs().OpenedUrls().empty());
    EXPECT_EQ(w->ObjectCount(), objects);
    EXPECT_EQ(w->ActiveScene(), "MainMenu");
}

// The board shown offline looks as it did when fetched but for its status line, which alone says it is old:
// that line turns amber, and back when a board is fetched again; the player's own row is marked either way.
TEST(MainMenu, TheLeaderboardMarksAnOfflineBoardByItsStatusLine) {
    GameWorld w("MainMenu");
    w.Frame();
    w.Click("LeaderBoardBtn");
    LeaderboardPanel* panel = w.Any("LeaderboardBg")->GetComponent<LeaderboardPanel>();
    ASSERT_NE(panel, nullptr);
    LeaderboardView view;
    view.mode = "Game";
    // Row 2 is the player's own: its flag is set, and its rank and score match myRank and myScore
    // below.
    view.top = {{1, "IronDunk88", 404, false}, {2, "BraveShot74", 369, true}};
    view.myRank = 2;
    view.myScore = 369;
    view.fetchedAt = "08:14 UTC, 26 Dec";
    const auto color = [&](const char* name) { return w.Any(name)->GetComponent<Label>()->color; };
    panel->Show(view);
    // The colours of the first, fetched board serve as the reference, so the test depends on
    // differences and not on particular shades.
    const Color fetched = color("LeaderboardStatus");
    const Color row = color("LeaderboardRow1"), mine = color("LeaderboardRow2");
    EXPECT_NE(mine, row);
    // Nothing else in the view changes, so any new colour comes from the offline flag alone.
    view.offline = true;
    panel->Show(view);
    EXPECT_EQ(w.Any("LeaderboardStatus")->GetComponent<Label>()->text, "Offline - last board, fetched 08:14 UTC, 26 Dec");
    EXPECT_NE(color("LeaderboardStatus"), fetched);
    EXPECT_EQ(color("LeaderboardRow1"), row);
    EXPECT_EQ(color("LeaderboardRow2"), mine);
    // Show has to set the status colour for a fetched board too; if it only ever set amber, the
    // line would stay amber here.
    view.offline = false;
    panel->Show(view);
    EXPECT_EQ(color("LeaderboardStatus"), fetched);
}

TEST(MainMenu, AnAddressTheSystemRefusesIsLoggedAsAFailure) {
    GameWorld w("MainMenu");
    // Returning false reports the refusal, and the text put into `error` is the reason expected in
    // the log.
    w->GetOs().SetUrlOpener([](const std::string&, std::string& error) {
        error = "no browser";
        return false;
    });
    w.Frame();
    w.Click("PrivacyPolicyBtn");
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Error, "no browser"));
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Error, OutsideAddresses::kPrivacyPolicy));
    // The message for success must not appear next to the failure.
    EXPECT_FALSE(w.LoggedContaining(LogLevel::Info, "handed to the system"));
}

TEST(MainMenu, TheRateUsRequestFollowsItsOwnLanguageRule) {
    // Only "ru" and "uk" have a text of their own. "be" is listed to show that it gets the English
    // one, like "de" and "es".
    struct {
        const char* language;
        const char* start;
    } cases[] = {{"en", "Dear friend!"}, {"ru", "Дорогой друг!"}, {"uk", "Любий друже!"},
                 {"be", "Dear friend!"}, {"de", "Dear friend!"}, {"es", "Dear friend!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EngineDef def;
        def.language = c.language;
        // The language is part of the engine's definition, so each case builds a new world.
        GameWorld w("MainMenu", def);
        w.Frame();
        w.Click("RateUsBtn");
        w.Frame();
        const std::string text = w.Any("RateUsRequest")->GetComponent<Label>()->text;
        // rfind with position 0 can match only at the very start of the text, so a result of 0
        // means that it begins with the expected greeting.
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
    }
}

}  // namespace
}  // namespace dunk::test

namespace dunk::test {
namespace {

TEST(MainMenu, TheBackdropShowsTheSameWidthOfCourtOnNarrowerScreens) {
    struct {
        // Two screens at exactly 9:16, two narrower ones at 9:20 and one in landscape.
        int width, height;
    } screens[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {720, 1600}, {960, 540}};
    // Half the visible width at distance 1 is the tangent of half the vertical angle times the
    // aspect. For 65 degrees at 9:16 that is about 0.637 * 0.5625 = 0.358.
    const float referenceHalfWidth = std::tan(glm::radians(65.0f * 0.5f)) * (9.0f / 16.0f);
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        EngineDef def;
        def.screenWidth = s.width;
        def.screenHeight = s.height;
        GameWorld w("MainMenu", def);
        w.Frame();
        const Camera& camera = *w.Any("MenuCamera")->GetComponent<Camera>();
        const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
        const float halfWidth = std::tan(glm::radians(camera.fieldOfView * 0.5f)) * aspect;
        // 9/16 has an exact float value, so 540x960 and 1080x1920 reliably take this branch. Wider
        // screens keep 65 degrees and simply show more at the sides.
        if (aspect >= 9.0f / 16.0f) {
            EXPECT_FLOAT_EQ(camera.fieldOfView, 65.0f);
        } else {
            // At 1080x2400 the aspect is 0.45, so the tangent has to grow to about 0.796, a field
            // of view of roughly 77 degrees, to keep the same half width.
            EXPECT_NEAR(halfWidth, referenceHalfWidth, 1e-4f);
            EXPECT_GT(camera.fieldOfView, 65.0f);
        }
    }
}

}  // namespace
}  // namespace dunk::test
