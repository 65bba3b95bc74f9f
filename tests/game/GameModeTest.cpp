// The mode each scene plays, and an unknown scene named in the log rather than passed over.
#include "game/GameMode.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

namespace dunk {
namespace {

struct ModeCase {
    std::string scene;
    GameMode mode;
    bool logged;  // an error names the scene
};

TEST(GameModeTest, EachSceneNameTellsItsModeAndAnUnknownOneIsLogged) {
    const ModeCase cases[] = {
        {scene_names::kGame, GameMode::Standard, false},
        {scene_names::kSpree, GameMode::Spree, false},
        {scene_names::kMainMenu, GameMode::None, false},
        {scene_names::kLoading, GameMode::None, false},
        {"game", GameMode::None, true},  // names are matched exactly
        {"Spree", GameMode::None, true},
        {"", GameMode::None, true},
    };
    for (const ModeCase& c : cases) {
        Log log;
        log.SetEcho(false);
        log.SetCapture(true);
        EXPECT_EQ(GameModeOf(c.scene, log), c.mode) << c.scene;
        EXPECT_EQ(log.Contains(LogLevel::Error, "Scene \"" + c.scene + "\" is none of the game's scenes; it plays no match"),
                  c.logged)
            << c.scene;
        EXPECT_EQ(log.Captured().size(), c.logged ? 1u : 0u) << c.scene;
    }
}

}  // namespace
}  // namespace dunk
