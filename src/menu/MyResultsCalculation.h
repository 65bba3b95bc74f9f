#pragma once
// The my-results panel of the menu, filled on its first frame (the first time it is shown) from the stored
// lifetime totals: shots, baskets and the accuracy, all in single precision as the totals are kept:
// floor((baskets ÷ shots) × 100) followed by "%", 0 with no shots.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class Label;

class MyResultsCalculation : public ComponentOf<MyResultsCalculation> {
public:
    // Set in the scene: the objects that carry the three value labels.
    Handle<GameObject> totalShootsLblGO;
    Handle<GameObject> totalBasketsLblGO;
    Handle<GameObject> totalRatioLblGO;

    void Update() override;

    // A 32-bit float in the general format: whole numbers below ten million as plain digits.
    static std::string FormatTotal(float value);
    // floor((baskets ÷ shots) × 100), each step rounded to single precision; 0 when it is not a number.
    static int32_t AccuracyPercent(float shots, float baskets);

    static void Describe(TypeBuilder<MyResultsCalculation>& t) { t.Name("MyResultsCalculation"); }

private:
    float totShoots = 0.0f;
    float totSucShoots = 0.0f;
    Handle<Label> totalShootsLbl;
    Handle<Label> totalBasketsLbl;
    Handle<Label> totalRatioLbl;
    bool isInitCompl = false;
};

}  // namespace dunk
