#include "scenes/MainMenuScene.h"

#include "flow/QuitScript.h"
#include "platform/Engine.h"
#include "platform/ui/Label.h"

namespace dunk {

void BuildMainMenuScene(Engine& engine) {
    engine.CreateObject("BackKey").AddComponent<QuitScript>();
    GameObject& titleObject = engine.CreateObject("Title");
    titleObject.GetTransform().SetLocalPosition(Vec3(0.0f, 300.0f, 0.0f));
    Label& title = titleObject.AddComponent<Label>();
    title.text = "DUNK STORM";
    title.fontSize = 96.0f;
    title.width = 680.0f;
    title.height = 140.0f;
}

}  // namespace dunk
