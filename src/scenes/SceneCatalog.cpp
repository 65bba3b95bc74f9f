#include "scenes/SceneCatalog.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"

namespace dunk {

void SceneCatalog::RegisterAll(Engine& engine) {
    SceneManager& scenes = engine.Scenes();
    scenes.Register(scene_names::kLoading, [](Engine&) {});
    scenes.Register(scene_names::kMainMenu, [](Engine&) {});
    scenes.Register(scene_names::kGame, [](Engine&) {});
    scenes.Register(scene_names::kSpree, [](Engine&) {});
}

void SceneCatalog::WriteSummary(Engine& /*engine*/, nlohmann::json& /*summary*/) {}

}  // namespace dunk
