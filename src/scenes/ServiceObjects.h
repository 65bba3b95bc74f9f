#pragma once
// The objects kept across scene loads that hold the online services: the remote switches
// ("RemoteConfigCtrl") and, with them, the service hooks. Added to the loading scene and to both game
// scenes (so a run started in a game scene has them too); copies made by later loads remove themselves.
#include <nlohmann/json_fwd.hpp>

namespace dunk {

class Engine;

void AddServiceObjects(Engine& engine);
// The "ads" member of the run summary.
void WriteAdsSummary(Engine& engine, nlohmann::json& summary);

}  // namespace dunk
