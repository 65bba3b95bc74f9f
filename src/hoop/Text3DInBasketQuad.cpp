#include "hoop/Text3DInBasketQuad.h"

#include <algorithm>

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
    const std::string& scene = GetEngine().ActiveScene();
    if (scene == "Game" || scene == "MainMenu") {
        text->text = twoLines ? TwoLines(kStandardCaption) : kStandardCaption;
    } else if (scene == "SpreeModGame") {
        text->text = twoLines ? TwoLines(kSpreeCaption) : kSpreeCaption;
    }
}

std::string Text3DInBasketQuad::TwoLines(const std::string& name) {
    size_t best = std::string::npos;
    size_t bestLonger = name.size();
    for (size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at + 1)) {
        const size_t longer = std::max(at, name.size() - at - 1);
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
