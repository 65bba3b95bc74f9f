#pragma once
// The records panel of the menu, filled once when it starts (the first time it is shown) from the stored
// settings: the best score of each mode, the spree progress as "<levels passed>/12" and the standard
// progress as five black stars, the first n of them hidden for n levels passed (a value outside 0..5
// leaves the stars as the scene set them).
#include <cstdint>

#include "match/Records.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class Label;

class HighScorePanelScript : public ComponentOf<HighScorePanelScript> {
public:
    static constexpr int32_t kSpreeLevels = Records::kSpreeLevels;
    static constexpr int32_t kStandardLevels = Records::kStandardLevels;

    // Set in the scene: the objects that carry the three value labels, and the black stars, star 1 first.
    Handle<GameObject> highScoreStandardModGO;
    Handle<GameObject> highScoreSpreeModGO;
    Handle<GameObject> maxLevelSpreeModGO;
    Handle<GameObject> blackStar1, blackStar2, blackStar3, blackStar4, blackStar5;

    void Start() override;

    static void Describe(TypeBuilder<HighScorePanelScript>& t) { t.Name("HighScorePanelScript"); }

private:
    int32_t highScoreStandardMod = 0;
    int32_t highScoreSpreeMod = 0;
    int32_t maxLevelStandardMod = 0;
    int32_t maxLevelSpreeMod = 0;
    Handle<Label> highScoreStandardModLbl;
    Handle<Label> highScoreSpreeModLbl;
    Handle<Label> maxLevelSpreeModLbl;
};

}  // namespace dunk
