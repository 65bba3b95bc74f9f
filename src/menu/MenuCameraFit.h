#pragma once
// Keeps the menu's backdrop camera framing the same width of court on every portrait screen: on screens
// narrower than `referenceAspect` the vertical field of view widens so the horizontal one stays as at the
// reference, which keeps the backboard where the menu's overlay (fitted to the width there) expects it.
#include <cmath>

#include "platform/Engine.h"
#include "platform/core/Component.h"
#include "platform/scene/Camera.h"

namespace dunk {

class MenuCameraFit : public ComponentOf<MenuCameraFit> {
public:
    float referenceFieldOfView = 65.0f;   // vertical degrees at the reference aspect
    float referenceAspect = 9.0f / 16.0f;  // width / height

    void LateUpdate() override {
        Camera* camera = GetComponent<Camera>();
        const Vec2 screen = GetEngine().ScreenSize();
        if (camera == nullptr || screen.x <= 0.0f || screen.y <= 0.0f) return;
        const float aspect = screen.x / screen.y;
        if (aspect >= referenceAspect) {
            camera->fieldOfView = referenceFieldOfView;
            return;
        }
        const float halfTan = std::tan(glm::radians(referenceFieldOfView * 0.5f)) * referenceAspect / aspect;
        camera->fieldOfView = glm::degrees(2.0f * std::atan(halfTan));
    }

    static void Describe(TypeBuilder<MenuCameraFit>& t) { t.Name("MenuCameraFit"); }
};

}  // namespace dunk
