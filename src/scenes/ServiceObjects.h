#pragma once
// The objects kept across scene loads that hold the online services: the remote switches
// ("RemoteConfigCtrl"), the ad front ("AdsController") and the leaderboard hook. Added to the loading
// scene and to both game scenes (so a run started in a game scene has them too); the copies made by
// later loads remove themselves. The scene hooks of the adverts and analytics come with each scene.
#include <nlohmann/json_fwd.hpp>

namespace dunk {

class Engine;

void AddServiceObjects(Engine& engine);
// The notice that this browser keeps no records (RecordsNotice), kept across loads and made once: every
// scene adds it (the service objects do in theirs), so a run started in any scene says it.
void AddRecordsNotice(Engine& engine);
// The main menu's hooks: the banner hidden, the menu's start time stored, the scene reported.
void AddMenuHooks(Engine& engine);
// A game scene's hooks: the scene reported, the interstitial relay.
void AddGameHooks(Engine& engine);
// The "ads" member of the run summary.
void WriteAdsSummary(Engine& engine, nlohmann::json& summary);

}  // namespace dunk
