#include "match/Statistic.h"

#include "match/Records.h"
#include "platform/Engine.h"
#include "platform/Settings.h"

namespace dunk {

void Statistic::WriteStatisticResults() {
    Settings& settings = GetEngine().GetSettings();
    Records::AddToTotal(settings, Records::kTotalShoots, totalShootsInCurGame);
    Records::AddToTotal(settings, Records::kTotalSuccessShoots, successShootsInCurGame);
    // The totals are the one record saved at once; a failed save is logged by the store and retried later.
    settings.Save();
}

}  // namespace dunk
