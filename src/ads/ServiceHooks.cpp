#include "ads/ServiceHooks.h"

#include "platform/Engine.h"
#include "platform/Settings.h"

namespace dunk {

void SendLoadedLvlName::Compare() {
    const std::string& scene = GetEngine().ActiveScene();
    const bool known = scene == "MainMenu" || scene == "Game" || scene == "SpreeModGame";
    (void)known;  // a store build reports it; this one keeps nothing
}

void GooglePlayServicesController::Created() { GetEngine().KeepAcrossLoads(Object()); }

void TimeTrackingAnalytics::Start() {
    Engine& engine = GetEngine();
    if (engine.ActiveScene() == "MainMenu") {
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
