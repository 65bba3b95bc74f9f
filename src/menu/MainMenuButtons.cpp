#include "menu/MainMenuButtons.h"

#include "game/GameMode.h"
#include "menu/OutsideAddresses.h"
#include "platform/Engine.h"
#include "platform/Os.h"

namespace dunk {

void MainMenuButtons::Describe(TypeBuilder<MainMenuButtons>& t) {
    t.Name("MainMenuButtons")
        .Op("StartMainModGame", &MainMenuButtons::StartMainModGame)
        .Op("StartSpreeModGame", &MainMenuButtons::StartSpreeModGame)
        .Op("RateGame", &MainMenuButtons::RateGame)
        .Op("MoreGame", &MainMenuButtons::MoreGame)
        .Op("QuitGame", &MainMenuButtons::QuitGame)
        .Op("StartNewGame", &MainMenuButtons::StartNewGame)
        .Op("StartSpreeGame", &MainMenuButtons::StartSpreeGame)
        .Op("RateUsLink", &MainMenuButtons::RateUsLink)
        .Op("MoreGameLink", &MainMenuButtons::MoreGameLink)
        .Op("Quit", &MainMenuButtons::Quit);
}

void MainMenuButtons::StartNewGame() { GetEngine().LoadScene(scene_names::kGame); }
void MainMenuButtons::StartSpreeGame() { GetEngine().LoadScene(scene_names::kSpree); }
void MainMenuButtons::RateUsLink() { GetEngine().GetOs().OpenUrl(OutsideAddresses::kRateUs); }
void MainMenuButtons::MoreGameLink() { GetEngine().GetOs().OpenUrl(OutsideAddresses::kMoreGames); }
void MainMenuButtons::Quit() { GetEngine().Quit(); }

}  // namespace dunk
