#include "menu/LoadMainMenu.h"

#include "platform/Engine.h"

namespace dunk {

Sequence LoadMainMenu::Loading() {
    co_await Wait{kWaitSeconds};
    GetEngine().LoadScene("MainMenu");
}

}  // namespace dunk
