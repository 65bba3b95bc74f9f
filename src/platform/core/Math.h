#pragma once
// Shared value types: vectors in world units (y up, z away from the game camera), rotations and colours.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

namespace dunk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * kPi;

// Two vectors are equal when they are closer than 0.00001.
inline bool NearlyEqual(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < 1e-5f * 1e-5f;
}

// Rotation from Euler angles in degrees, applied z first, then x, then y (a yaw-pitch-roll camera convention:
// positive x tilts the forward axis down, positive y turns it to the right).
Quat EulerDegrees(float x, float y, float z);

// RGBA, each channel 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace Colors {
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
}  // namespace Colors

// A ray in world units; direction is normalised.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace dunk
