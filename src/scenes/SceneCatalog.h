#pragma once
// The game's scenes by name: the loading scene, the main menu and the two game scenes.
#include <array>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace dunk {

class Engine;

namespace scene_names {
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGame = "Game";
inline constexpr const char* kSpree = "SpreeModGame";
}  // namespace scene_names

class SceneCatalog {
public:
    // Every scene name, the loading scene first.
    static constexpr std::array<const char*, 4> Names() {
        return {scene_names::kLoading, scene_names::kMainMenu, scene_names::kGame, scene_names::kSpree};
    }
    static bool Has(std::string_view name);
    // Registers the builders of every scene with the engine's scene manager.
    static void RegisterAll(Engine& engine);
    // Adds the game's state to the run summary (match, sound, visible texts), for whatever scene is active.
    static void WriteSummary(Engine& engine, nlohmann::json& summary);
};

}  // namespace dunk
