#include "menu/LoadingProgress.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"

namespace dunk {

void LoadingProgress::Refresh() {
    const float share = GetEngine().PreparedShare();
    if (Widget* bar = fill.Get()) bar->width = fullWidth * share;
    const int value = static_cast<int>(std::floor(share * 100.0f));
    if (value == shown_) return;
    shown_ = value;
    if (Label* label = percent.Get()) label->text = std::to_string(value) + "%";
}

}  // namespace dunk
