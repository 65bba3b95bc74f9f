#pragma once
// The loading scene (a title card that opens the menu after 2.5 s) and the main menu: the court with the
// game's name on the backboard behind it, the two game modes, the records, my-results, more-games and
// rate-us panels, the privacy policy, the leaderboard's background, quit, background music and the back
// key (which quits from here). Panels start hidden; each has a close button. Texts come from LanguageTexts.
namespace dunk {

class Engine;

void BuildLoadingScene(Engine& engine);
void BuildMainMenuScene(Engine& engine);

}  // namespace dunk
