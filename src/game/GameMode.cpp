/*
 * Maps scene names to modes by exact comparison; GameModeOf reports an unknown name, IsGameScene
 * just answers false.
 */
#include "game/GameMode.h"

#include <string>

#include "platform/Log.h"

namespace dunk {

GameMode GameModeOf(std::string_view scene, Log& log) {
    if (scene == scene_names::kGame) return GameMode::Standard;
    if (scene == scene_names::kSpree) return GameMode::Spree;
    // Tested apart from the fallback so that these two scenes give None without an error in the
    // log.
    if (scene == scene_names::kMainMenu || scene == scene_names::kLoading) return GameMode::None;
    log.Error("Scene \"" + std::string(scene) + "\" is none of the game's scenes; it plays no match");
    return GameMode::None;
}

bool IsGameScene(std::string_view scene) { return scene == scene_names::kGame || scene == scene_names::kSpree; }

}  // namespace dunk
