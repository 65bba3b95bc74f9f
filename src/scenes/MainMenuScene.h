#pragma once
// The loading scene (a title card that opens the menu after 2.5 s) and the main menu: title, the two
// game modes, quit, background music and the back key (which quits from here).
namespace dunk {

class Engine;

void BuildLoadingScene(Engine& engine);
void BuildMainMenuScene(Engine& engine);

}  // namespace dunk
