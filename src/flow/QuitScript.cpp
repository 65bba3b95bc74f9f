#include "flow/QuitScript.h"

#include "ads/AdFront.h"
#include "match/NextLvl.h"
#include "platform/Engine.h"
#include "platform/Os.h"

namespace dunk {

void QuitScript::Update() {
    Engine& engine = GetEngine();
    if (!engine.GetInput().BackPressed()) return;
    const std::string& scene = engine.ActiveScene();
    if (scene == "Game" || scene == "SpreeModGame") {
        GoToMainMenu();
    } else if (scene == "MainMenu" && engine.GetOs().CanQuit()) {
        engine.Quit();
    }
}

void QuitScript::GoToMainMenu() {
    AdFront::BannerHide();
    // Pressed within a second of a judgement, the load would come after the freeze it scheduled, and
    // with time standing still it would never come.
    if (GameObject* controller = GetEngine().Find("GameController")) {
        if (NextLvl* judgement = controller->GetComponent<NextLvl>()) judgement->Cancel("StopTimeScale");
    }
    Schedule("MainMenuLoadLvl", 0.7f);
    GetEngine().GetTime().SetTimeScale(1.0f);
}

void QuitScript::MainMenuLoadLvl() { GetEngine().LoadScene("MainMenu"); }

}  // namespace dunk
