#pragma once
// The main menu scene. For now it holds the back key (which quits from here) and a title; the menu's
// buttons and records panels come later.
namespace dunk {

class Engine;

void BuildMainMenuScene(Engine& engine);

}  // namespace dunk
