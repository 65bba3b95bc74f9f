#include "scenes/BallTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/scene/MeshRenderer.h"

namespace dunk {

TemplateRef MakeBallTemplate() {
    return MakeTemplate("BallPhysical", [](GameObject& root) {
        root.SetTag("Ball");
        MeshRenderer& mesh = root.AddComponent<MeshRenderer>();
        mesh.mesh = "ball";
        mesh.texture = "ball";
        mesh.color = Color{0.95f, 0.45f, 0.1f, 1.0f};
    });
}

}  // namespace dunk
