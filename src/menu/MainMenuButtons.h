#pragma once
// The main menu's buttons: each press schedules its action 0.6 seconds of game time later — start the
// standard game, start the spree game, open the rate-us or more-games address, quit. Presses are not
// guarded: two presses within 0.6 seconds schedule two runs.
#include "platform/core/Component.h"

namespace dunk {

class MainMenuButtons : public ComponentOf<MainMenuButtons> {
public:
    static constexpr float kDelaySeconds = 0.6f;

    // Bound to the menu's buttons.
    void StartMainModGame() { Schedule("StartNewGame", kDelaySeconds); }
    void StartSpreeModGame() { Schedule("StartSpreeGame", kDelaySeconds); }
    void RateGame() { Schedule("RateUsLink", kDelaySeconds); }
    void MoreGame() { Schedule("MoreGameLink", kDelaySeconds); }
    void QuitGame() { Schedule("Quit", kDelaySeconds); }

private:
    void StartNewGame();
    void StartSpreeGame();
    void RateUsLink();
    void MoreGameLink();
    void Quit();

public:
    static constexpr OperationEntry<MainMenuButtons> kOperations[] = {
        {"StartMainModGame", &MainMenuButtons::StartMainModGame},
        {"StartSpreeModGame", &MainMenuButtons::StartSpreeModGame},
        {"RateGame", &MainMenuButtons::RateGame},
        {"MoreGame", &MainMenuButtons::MoreGame},
        {"QuitGame", &MainMenuButtons::QuitGame},
        {"StartNewGame", &MainMenuButtons::StartNewGame},
        {"StartSpreeGame", &MainMenuButtons::StartSpreeGame},
        {"RateUsLink", &MainMenuButtons::RateUsLink},
        {"MoreGameLink", &MainMenuButtons::MoreGameLink},
        {"Quit", &MainMenuButtons::Quit},
    };
    static void Describe(TypeBuilder<MainMenuButtons>& t) { t.Name("MainMenuButtons"); }
};

}  // namespace dunk
