#pragma once
// Shot statistics of the game in progress: balls thrown and baskets scored, over all its levels. At every
// game over the judgement adds them to the lifetime totals of the stored settings ("TotalShoots",
// "TotalSuccessShoots") and saves at once.
#include <cstdint>

#include "platform/core/Component.h"

namespace dunk {

class Statistic : public ComponentOf<Statistic> {
public:
    int32_t totalShootsInCurGame = 0;
    int32_t successShootsInCurGame = 0;

    // Adds this game's counts to the stored lifetime totals, then saves the stored settings to disk.
    void WriteStatisticResults();

    static constexpr OperationEntry<Statistic> kOperations[] = {
        {"WriteStatisticResults", &Statistic::WriteStatisticResults},
    };
    static void Describe(TypeBuilder<Statistic>& t) { t.Name("Statistic"); }
};

}  // namespace dunk
