// The page's shell (web/shell.html) keeps an invisible element padded by env(safe-area-inset-*): its
// computed padding is the insets in CSS pixels.
#include "platform/backend/SafeArea.h"

#include <emscripten.h>

namespace dunk {

namespace {

EM_JS(float, SafeAreaSide, (int side), {
    const probe = document.getElementById("safe-area");
    if (!probe) return 0;
    const style = getComputedStyle(probe);
    const value = parseFloat([style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom][side]);
    return isFinite(value) && value > 0 ? value : 0;
});

}  // namespace

SafeAreaInsets SafeArea::Insets() { return {SafeAreaSide(0), SafeAreaSide(1), SafeAreaSide(2), SafeAreaSide(3)}; }

}  // namespace dunk
