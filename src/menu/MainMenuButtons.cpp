/*
 * Carries out the menu's delayed actions: the two starts request a scene load by name, the two
 * links pass a build-time address to the system layer, and quitting goes to the engine.
 */
#include "menu/MainMenuButtons.h"

#include "game/GameMode.h"
#include "menu/OutsideAddresses.h"
#include "platform/Engine.h"
#include "platform/Os.h"

namespace dunk {

void MainMenuButtons::StartNewGame() { GetEngine().LoadScene(scene_names::kGame); }
void MainMenuButtons::StartSpreeGame() { GetEngine().LoadScene(scene_names::kSpree); }
void MainMenuButtons::RateUsLink() { GetEngine().GetOs().OpenUrl(OutsideAddresses::kRateUs); }
void MainMenuButtons::MoreGameLink() { GetEngine().GetOs().OpenUrl(OutsideAddresses::kMoreGames); }
void MainMenuButtons::Quit() { GetEngine().Quit(); }

}  // namespace dunk
