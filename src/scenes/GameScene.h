#pragma once
// The builder of the two game scenes, "Game" (standard mode) and "SpreeModGame" (spree mode). Both get
// the same content; the components tell the modes apart by the active scene's name.
namespace dunk {

class Engine;

void BuildGameScene(Engine& engine);

}  // namespace dunk
