#include "hoop/Text3DInBasketQuad.h"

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
        text->text = kStandardCaption;
    } else if (scene == "SpreeModGame") {
        text->text = kSpreeCaption;
    }
}

}  // namespace dunk
