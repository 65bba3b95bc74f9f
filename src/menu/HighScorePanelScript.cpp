/*
 * Fills the records panel in one pass: reads the stored values, finds the labels, writes the
 * texts, then sets the stars. The stars come last because an out-of-range level ends the method
 * early, and by then the texts are written.
 */
#include "menu/HighScorePanelScript.h"

#include <string>

#include "match/Records.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"

namespace dunk {

namespace {
// Logs a missing object or label by its field name and returns an empty handle, which Write skips,
// so one broken label does not stop the others.
Handle<Label> LabelOn(Engine& engine, const Handle<GameObject>& object, const char* field) {
    Label* label = object ? object->GetComponent<Label>() : nullptr;
    if (label == nullptr) engine.GetLog().Error(std::string("HighScorePanelScript: no label on ") + field);
    return Handle<Label>(label);
}

void Write(const Handle<Label>& label, std::string text) {
    if (Label* l = label.Get()) l->text = std::move(text);
}
}  // namespace

void HighScorePanelScript::Start() {
    Engine& engine = GetEngine();
    const Settings& settings = engine.GetSettings();
    highScoreStandardMod = Records::Read(settings, Records::kHighScore);
    highScoreSpreeMod = Records::Read(settings, Records::kHighScoreSpreeMode);
    // Read would turn a stored 9 into 0 and show all five stars; the raw value lets the range
    // check below leave them alone.
    maxLevelStandardMod = Records::ReadAsStored(settings, Records::kMaxLevel);
    maxLevelSpreeMod = Records::Read(settings, Records::kMaxLevelSpreeMode);

    highScoreStandardModLbl = LabelOn(engine, highScoreStandardModGO, "highScoreStandardModGO");
    highScoreSpreeModLbl = LabelOn(engine, highScoreSpreeModGO, "highScoreSpreeModGO");
    maxLevelSpreeModLbl = LabelOn(engine, maxLevelSpreeModGO, "maxLevelSpreeModGO");

    Write(highScoreStandardModLbl, std::to_string(highScoreStandardMod));
    Write(highScoreSpreeModLbl, std::to_string(highScoreSpreeMod));
    Write(maxLevelSpreeModLbl, std::to_string(maxLevelSpreeMod) + "/" + std::to_string(kSpreeLevels));

    if (maxLevelStandardMod < 0 || maxLevelStandardMod > kStandardLevels) return;
    const Handle<GameObject>* stars[kStandardLevels] = {&blackStar1, &blackStar2, &blackStar3, &blackStar4,
                                                        &blackStar5};
    Ui& ui = engine.GetUi();
    for (int32_t i = 0; i < kStandardLevels; ++i) {
        GameObject* star = stars[i]->Get();
        // With 3 levels passed, i = 0 to 2 hide stars 1 to 3, and stars 4 and 5 are shown.
        if (i < maxLevelStandardMod) {
            ui.Hide(star);
        } else {
            ui.Show(star);
        }
    }
}

}  // namespace dunk
