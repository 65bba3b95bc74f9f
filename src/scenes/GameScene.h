#pragma once
// The builder of the two game scenes, scene_names::kGame (standard mode) and scene_names::kSpree (spree
// mode). Both get the same content; the components tell the modes apart by GameModeOf the active scene.
namespace dunk {

class Engine;

void BuildGameScene(Engine& engine);

}  // namespace dunk
