/*
 * Shows loading progress as a bar width and a whole percentage, taking the smaller of time waited
 * and engine preparation, so neither alone can fill the bar.
 */
#include "menu/LoadingProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"

namespace dunk {

void LoadingProgress::Created() {
    startedAt_ = GetEngine().GetTime().GameSeconds();
    Refresh();
}

float LoadingProgress::Share() const {
    const double waited = GetEngine().GetTime().GameSeconds() - startedAt_;
    // With waitSeconds at 2.5, 1 second waited gives 0.4; zero or less counts as done and avoids
    // the division.
    const float waitShare = waitSeconds > 0.0f ? static_cast<float>(std::clamp(waited / waitSeconds, 0.0, 1.0)) : 1.0f;
    return std::min(waitShare, GetEngine().PreparedShare());
}

void LoadingProgress::Refresh() {
    const float share = Share();
    if (Widget* bar = fill.Get()) bar->width = fullWidth * share;
    // Rounded down, so a share of 0.999 still reads 99%.
    const int value = static_cast<int>(std::floor(share * 100.0f));
    if (value == shown_) return;
    shown_ = value;
    if (Label* label = percent.Get()) label->text = std::to_string(value) + "%";
}

}  // namespace dunk
