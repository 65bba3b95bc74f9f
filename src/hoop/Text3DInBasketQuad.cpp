/*
 * Writes the caption of the 3D text on its own object once, at start, choosing it by the game mode
 * of the active scene. TwoLines breaks it in two when twoLines is set. A scene without a mode,
 * other than the main menu, keeps the text it came with.
 */
#include "hoop/Text3DInBasketQuad.h"

#include <algorithm>

#include "game/GameMode.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/Text3D.h"

namespace dunk {

void Text3DInBasketQuad::Start() {
    textMesh = GetComponent<Text3D>();
    Text3D* text = textMesh.Get();
    if (text == nullptr) {
        GetEngine().GetLog().Error("Text3DInBasketQuad: no 3D text on its object; no caption");
        return;
    }
    Engine& engine = GetEngine();
    const std::string& scene = engine.ActiveScene();
    switch (GameModeOf(scene, engine.GetLog())) {
        case GameMode::Standard: text->text = twoLines ? TwoLines(kStandardCaption) : kStandardCaption; break;
        case GameMode::Spree: text->text = twoLines ? TwoLines(kSpreeCaption) : kSpreeCaption; break;
        case GameMode::None:
            // The menu's hoop carries the standard game's caption.
            if (scene == scene_names::kMainMenu) text->text = twoLines ? TwoLines(kStandardCaption) : kStandardCaption;
            break;
    }
}

// Breaks the name at the space that leaves the shorter longest line. For "AB CDE FGHI" the space
// at 2 leaves a line of 8 and the one at 6 a line of 6, so the result is "AB CDE" over "FGHI".
std::string Text3DInBasketQuad::TwoLines(const std::string& name) {
    size_t best = std::string::npos;
    // Starts at the full length, which a break at a space always beats; a name without spaces
    // stays on one line.
    size_t bestLonger = name.size();
    for (size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at + 1)) {
        const size_t longer = std::max(at, name.size() - at - 1);
        // Strictly less, so on a tie the earlier space wins: "A B C" becomes "A" over "B C".
        if (longer < bestLonger) {
            bestLonger = longer;
            best = at;
        }
    }
    std::string lines = name;
    if (best != std::string::npos) lines[best] = '\n';
    return lines;
}

}  // namespace dunk
