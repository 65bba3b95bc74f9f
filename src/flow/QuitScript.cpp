#include "flow/QuitScript.h"

#include "ads/AdFront.h"
#include "game/GameMode.h"
#include "match/NextLvl.h"
#include "platform/Engine.h"
#include "platform/Os.h"

namespace dunk {

void QuitScript::Update() {
    Engine& engine = GetEngine();
    if (!engine.GetInput().BackPressed()) return;
    const std::string& scene = engine.ActiveScene();
    switch (GameModeOf(scene, engine.GetLog())) {
        case GameMode::Standard:
        case GameMode::Spree: GoToMainMenu(); break;
        case GameMode::None:
            if (scene == scene_names::kMainMenu && engine.GetOs().CanQuit()) engine.Quit();
            break;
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

void QuitScript::MainMenuLoadLvl() { GetEngine().LoadScene(scene_names::kMainMenu); }

}  // namespace dunk
