#include "scenes/SceneCatalog.h"

#include <nlohmann/json.hpp>

#include "ads/AdServices.h"
#include "flow/Buttons.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/PauseController.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "match/TimeCounter.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/view/VisibleTexts.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ServiceObjects.h"
#include "tutorial/StartTutor.h"

namespace dunk {

void SceneCatalog::RegisterAll(Engine& engine) {
    SceneManager& scenes = engine.Scenes();
    scenes.Register(scene_names::kLoading, BuildLoadingScene);
    scenes.Register(scene_names::kMainMenu, BuildMainMenuScene);
    scenes.Register(scene_names::kGame, BuildGameScene);
    scenes.Register(scene_names::kSpree, BuildGameScene);
    AdServices::Install(engine);
}

bool SceneCatalog::Has(std::string_view name) {
    for (const char* known : Names()) {
        if (name == known) return true;
    }
    return false;
}

namespace {
// The state of the game in progress, when the active scene has a game controller.
void WriteMatch(Engine& engine, nlohmann::json& summary) {
    const GameObject* controller = engine.Find("GameController");
    if (controller == nullptr) return;
    nlohmann::json match;
    if (const auto* levels = controller->GetComponent<LevelsController>()) match["level"] = levels->currentLevel;
    if (const auto* score = controller->GetComponent<ScoreSistem>()) {
        match["score"] = score->curScore;
        match["multipl"] = score->multipl;
    }
    if (const auto* clock = controller->GetComponent<TimeCounter>()) {
        match["timeForShowing"] = clock->timeForShowing;
        match["clockRunning"] = clock->startLvlTimeCount;
        match["extraTimePeriod"] = clock->extraTimePeriod;
        match["extraTime"] = clock->extraTime;
    }
    if (const auto* pause = controller->GetComponent<PauseController>()) match["pauseOn"] = pause->pauseOn;
    if (const auto* stats = controller->GetComponent<Statistic>()) {
        match["shots"] = stats->totalShootsInCurGame;
        match["baskets"] = stats->successShootsInCurGame;
    }
    if (const auto* judgement = controller->GetComponent<NextLvl>()) {
        match["deltaScore"] = judgement->deltaScore;
        match["nextTargetTextPublic"] = judgement->nextTargetTextPublic;
        match["outcome"] = judgement->outcome;
    }
    summary["match"] = std::move(match);
}

// The volume the game plays at, in a game scene the icon its sound button shows ("on" or "off"), and the
// clips the sound device played.
void WriteSound(Engine& engine, nlohmann::json& summary) {
    nlohmann::json sound;
    sound["volume"] = engine.GetAudio().GlobalVolume();
    // Only with a sound device: each clip heard and how often.
    if (!engine.GetAudio().Heard().empty()) {
        nlohmann::json heard = nlohmann::json::object();
        for (const auto& [clip, count] : engine.GetAudio().Heard()) heard[clip] = count;
        sound["heard"] = std::move(heard);
    }
    if (const GameObject* overlay = engine.Find("GuiController")) {
        if (const auto* buttons = overlay->GetComponent<Buttons>()) {
            const GameObject* on = buttons->soundOnGO.Get();
            const GameObject* off = buttons->soundOffGO.Get();
            if (on != nullptr && on->ActiveInHierarchy()) {
                sound["icon"] = "on";
            } else if (off != nullptr && off->ActiveInHierarchy()) {
                sound["icon"] = "off";
            }
        }
    }
    summary["sound"] = std::move(sound);
}

// Every text the player sees, by object name; a name shown more than once gets the list of its texts.
void WriteTexts(const Engine& engine, nlohmann::json& summary) {
    nlohmann::json texts = nlohmann::json::object();
    ForEachVisibleText(engine, [&texts](const GameObject& object, const std::string& text, TextKind) {
        auto found = texts.find(object.Name());
        if (found == texts.end()) {
            texts[object.Name()] = text;
        } else if (found->is_array()) {
            found->push_back(text);
        } else {
            *found = nlohmann::json::array({*found, text});
        }
    });
    summary["texts"] = std::move(texts);
}
}  // namespace

void SceneCatalog::WriteSummary(Engine& engine, nlohmann::json& summary) {
    WriteMatch(engine, summary);
    WriteSound(engine, summary);
    WriteTexts(engine, summary);
    WriteAdsSummary(engine, summary);
    // Whether the tutorial overlay is up at this moment (false outside the game scenes).
    const GameObject* controller = engine.Find("GameController");
    const StartTutor* tutor = controller != nullptr ? controller->GetComponent<StartTutor>() : nullptr;
    const GameObject* overlay = tutor != nullptr ? tutor->tutorGO.Get() : nullptr;
    summary["tutorialShown"] = overlay != nullptr && overlay->ActiveInHierarchy();
}

}  // namespace dunk
