#pragma once
// The edges of the screen the system keeps for itself (a notch, rounded corners, the home bar), in the
// window's units (points; CSS pixels in a page): what is drawn there may be hidden. A page reads them from
// its CSS (env(safe-area-inset-*)); a desktop window has none. Cheap enough to ask every few frames.
namespace dunk {

struct SafeAreaInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

class SafeArea {
public:
    static SafeAreaInsets Insets();
};

}  // namespace dunk
