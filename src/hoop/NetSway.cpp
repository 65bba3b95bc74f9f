#include "hoop/NetSway.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/physics/RigidBody.h"

namespace dunk {

namespace {
// A net swings about twice a second and settles within about two seconds.
constexpr float kStiffness = 160.0f;  // 1/s²
constexpr float kDamping = 4.5f;      // 1/s
constexpr float kSwayPerSpeed = 0.09f;   // sway velocity per metre per second of the ball across
constexpr float kPinchPerSpeed = 0.35f;  // pinch velocity per metre per second of the ball downwards
constexpr float kMaxSway = 0.35f;
constexpr float kMaxPinch = 0.9f;  // the net's foot at most this share of the way in
}  // namespace

void NetSway::Kick(const Vec3& velocity) {
    swayVelocity_ += Vec2(velocity.x, velocity.z) * kSwayPerSpeed;
    pinchVelocity_ += std::max(-velocity.y, 0.0f) * kPinchPerSpeed;
}

void NetSway::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Ball")) return;
    if (const RigidBody* body = other.GetComponent<RigidBody>()) Kick(body->Velocity());
}

void NetSway::LateUpdate() {
    const float dt = std::min(GetEngine().GetTime().DeltaTime(), 0.05f);
    if (dt <= 0.0f) return;
    // Semi-implicit Euler: stable for these rates at any frame time up to the cap.
    swayVelocity_ += (-kStiffness * sway_ - kDamping * swayVelocity_) * dt;
    sway_ += swayVelocity_ * dt;
    pinchVelocity_ += (-kStiffness * pinch_ - kDamping * pinchVelocity_) * dt;
    pinch_ += pinchVelocity_ * dt;
    sway_ = glm::clamp(sway_, Vec2(-kMaxSway), Vec2(kMaxSway));
    pinch_ = std::clamp(pinch_, -kMaxPinch, kMaxPinch);
    if (MeshRenderer* mesh = net.Get()) mesh->wave = Vec3(sway_.x, sway_.y, netLength > 0.0f ? pinch_ / netLength : 0.0f);
}

}  // namespace dunk
