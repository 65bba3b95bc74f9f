#pragma once
// The game's scenes, named in game/GameMode.h: the loading scene, the main menu and the two game scenes.
#include <array>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/GameMode.h"

namespace dunk {

class Engine;

class SceneCatalog {
public:
    // Every scene name, the loading scene first.
    static constexpr std::array<const char*, 4> Names() {
        return {scene_names::kLoading, scene_names::kMainMenu, scene_names::kGame, scene_names::kSpree};
    }
    static bool Has(std::string_view name);
    // Registers the builders of every scene with the engine's scene manager, and adds to the engine the
    // game's services the scenes use (the adverts).
    static void RegisterAll(Engine& engine);
    // Adds the game's state to the run summary (match, sound, visible texts), for whatever scene is active.
    static void WriteSummary(Engine& engine, nlohmann::json& summary);
};

}  // namespace dunk
