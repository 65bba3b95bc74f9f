#pragma once
// The loading screen's progress bar: each frame it stretches its fill to the share of the loading that is
// done and writes it as a percentage. The loading is done when the scene's fixed wait (`waitSeconds` of
// game time from the component's creation, after which the menu opens) is over and the start-up
// preparation (the engine's PreparedShare: textures, meshes and sounds made while the screen shows) is
// complete; the bar shows the smaller of the two shares, so it is never full before the menu comes.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace dunk {

class LoadingProgress : public ComponentOf<LoadingProgress> {
public:
    Handle<Widget> fill;       // scene: grows from its left edge (pivot x = 0)
    Handle<Label> percent;     // scene
    float fullWidth = 400.0f;  // scene: the fill's width at 100 %
    float waitSeconds = 2.5f;  // scene: game seconds from the scene's start until the menu opens

    void Created() override;
    void LateUpdate() override { Refresh(); }

    // The share of the loading that is done, 0 to 1.
    float Share() const;

private:
    void Refresh();
    double startedAt_ = 0.0;  // game seconds
    int shown_ = -1;  // the percentage on the label, so the text is only rebuilt when it changes
};

}  // namespace dunk
