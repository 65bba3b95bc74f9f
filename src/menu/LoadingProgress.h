#pragma once
// The loading screen's progress bar: each frame it stretches its fill to the share of the start-up
// preparation that is done (the engine's PreparedShare: textures, meshes and sounds being made while the
// screen shows) and writes the share as a percentage. Windowless runs prepare nothing later, so the bar
// shows full at once.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace dunk {

class LoadingProgress : public ComponentOf<LoadingProgress> {
public:
    Handle<Widget> fill;      // scene: grows from its left edge (pivot x = 0)
    Handle<Label> percent;    // scene
    float fullWidth = 400.0f;  // scene: the fill's width at 100 %

    void Created() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
    int shown_ = -1;  // the percentage on the label, so the text is only rebuilt when it changes
};

}  // namespace dunk
