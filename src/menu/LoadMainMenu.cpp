/*
 * Suspends for the set wait, then asks the engine for the main menu.
 */
#include "menu/LoadMainMenu.h"

#include "game/GameMode.h"
#include "platform/Engine.h"

namespace dunk {

Sequence LoadMainMenu::Loading() {
    co_await Wait{kWaitSeconds};
    GetEngine().LoadScene(scene_names::kMainMenu);
}

}  // namespace dunk
