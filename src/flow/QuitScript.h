#pragma once
// The back key: in a game scene it leaves for the main menu (banner hidden, time scale 1, the load 0.7 s
// of game time later, the freeze of a judgement just made called off so that the load comes); in
// the main menu it quits the application at once where it can (a page cannot: nothing happens there); in
// any other scene nothing.
#include "platform/core/Component.h"

namespace dunk {

class QuitScript : public ComponentOf<QuitScript> {
public:
    void Update() override;

    void GoToMainMenu();

private:
    void MainMenuLoadLvl();

public:
    static constexpr OperationEntry<QuitScript> kOperations[] = {
        {"GoToMainMenu", &QuitScript::GoToMainMenu},
        {"MainMenuLoadLvl", &QuitScript::MainMenuLoadLvl},
    };
    static void Describe(TypeBuilder<QuitScript>& t) { t.Name("QuitScript"); }
};

}  // namespace dunk
