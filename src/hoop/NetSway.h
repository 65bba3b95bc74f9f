#pragma once
// Makes the hoop's net swing when a ball drops through it: on the trigger inside the net, each ball that
// enters kicks a damped spring in the ball's direction of travel and pulls the net's mesh in; the spring
// drives the net's MeshRenderer::wave (a shear and pinch of the vertices below the ring, done by the
// renderer). Nothing of the game reads it: it only moves the picture. Runs in scaled game time, so a
// paused game holds the net still.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/MeshRenderer.h"

namespace dunk {

class NetSway : public ComponentOf<NetSway> {
public:
    Handle<MeshRenderer> net;  // scene: the drawn net
    float netLength = 0.38f;   // scene: metres from the ring to the net's foot

    // A ball at `velocity` (metres per second) went into the net.
    void Kick(const Vec3& velocity);
    Vec2 Sway() const { return sway_; }  // shear per metre below the ring (x, z)
    float Pinch() const { return pinch_; }

    void OnTriggerEnter(GameObject& other) override;
    void LateUpdate() override;

private:
    Vec2 sway_{0.0f}, swayVelocity_{0.0f};
    float pinch_ = 0.0f, pinchVelocity_ = 0.0f;
};

}  // namespace dunk
