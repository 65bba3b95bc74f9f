/*
 * Fills three labels with the stored lifetime shots, baskets and accuracy. The first Update finds
 * the labels, reads the totals, formats them and sets a flag that turns later Updates into no-ops,
 * so totals that change afterwards do not reach this instance's labels.
 */
#include "menu/MyResultsCalculation.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "match/Records.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"

namespace dunk {

namespace {
// A missing object or label is logged under the field's name and gives a handle made from null,
// which WriteResult skips, so the other labels are still filled.
Handle<Label> ResultsLabelOn(Engine& engine, const Handle<GameObject>& object, const char* field) {
    Label* label = object ? object->GetComponent<Label>() : nullptr;
    if (label == nullptr) engine.GetLog().Error(std::string("MyResultsCalculation: no label on ") + field);
    return Handle<Label>(label);
}

void WriteResult(const Handle<Label>& label, std::string text) {
    if (Label* l = label.Get()) l->text = std::move(text);
}
}  // namespace

std::string MyResultsCalculation::FormatTotal(float value) {
    // Seven significant digits, the precision of a float; larger totals switch to an exponent ("1.234568E+07").
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

int32_t MyResultsCalculation::AccuracyPercent(float shots, float baskets) {
    // Kept in named floats so every step rounds to single precision, whatever the compiler would fold.
    const float quotient = baskets / shots;
    // With 9 shots and 7 baskets the quotient is about 0.778, this is about 77.8 and the result is
    // 77.
    const float percent = quotient * 100.0f;
    const float floored = std::floor(percent);
    // 0 ÷ 0 and a total damaged into something the division cannot use read as 0.
    if (!std::isfinite(floored)) return 0;
    // Clamped before the cast, because converting a float outside the int32_t range is undefined.
    // The maximum becomes 2147483648 as a float, hence >= and not >.
    if (floored >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (floored <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(floored);
}

void MyResultsCalculation::Update() {
    if (isInitCompl) return;
    Engine& engine = GetEngine();
    totalShootsLbl = ResultsLabelOn(engine, totalShootsLblGO, "totalShootsLblGO");
    totalBasketsLbl = ResultsLabelOn(engine, totalBasketsLblGO, "totalBasketsLblGO");
    totalRatioLbl = ResultsLabelOn(engine, totalRatioLblGO, "totalRatioLblGO");

    const Settings& settings = engine.GetSettings();
    // A total that is not stored keeps its initial 0, so a new player reads 0, 0 and 0%.
    if (Records::HasInt(settings, Records::kTotalShoots)) {
        totShoots = static_cast<float>(Records::Read(settings, Records::kTotalShoots));
    }
    if (Records::HasInt(settings, Records::kTotalSuccessShoots)) {
        totSucShoots = static_cast<float>(Records::Read(settings, Records::kTotalSuccessShoots));
    }
    WriteResult(totalShootsLbl, FormatTotal(totShoots));
    WriteResult(totalBasketsLbl, FormatTotal(totSucShoots));
    WriteResult(totalRatioLbl, std::to_string(AccuracyPercent(totShoots, totSucShoots)) + "%");
    isInitCompl = true;
}

}  // namespace dunk
