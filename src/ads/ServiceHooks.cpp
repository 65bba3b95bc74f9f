#include "ads/ServiceHooks.h"

#include "game/GameMode.h"
#include "platform/Engine.h"
#include "platform/Settings.h"

namespace dunk {

void SendLoadedLvlName::Compare() {
    const std::string& scene = GetEngine().ActiveScene();
    const bool known = scene == scene_names::kMainMenu || scene == scene_names::kGame || scene == scene_names::kSpree;
    (void)known;  // a store build reports it; this one keeps nothing
}

void GooglePlayServicesController::Created() { GetEngine().KeepAcrossLoads(Object()); }

void TimeTrackingAnalytics::Start() {
    Engine& engine = GetEngine();
    if (engine.ActiveScene() == scene_names::kMainMenu) {
        engine.GetSettings().SetFloat(kKey, static_cast<float>(engine.GetTime().GameSeconds()));
    }
}

void TimeTrackingAnalytics::OnApplicationQuit() {
    Engine& engine = GetEngine();
    const float started = engine.GetSettings().GetFloat(kKey);
    const double now = engine.GetTime().GameSeconds();
    (void)started;  // a store build reports the session length; this one keeps nothing
    (void)now;
}

}  // namespace dunk
