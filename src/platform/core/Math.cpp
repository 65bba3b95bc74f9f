/*
 * Multiplies one quaternion per axis into a single rotation; the rightmost factor acts first, so
 * their order matters.
 */
#include "platform/core/Math.h"

namespace dunk {

Quat EulerDegrees(float x, float y, float z) {
    const Quat qx = glm::angleAxis(glm::radians(x), Vec3(1.0f, 0.0f, 0.0f));
    const Quat qy = glm::angleAxis(glm::radians(y), Vec3(0.0f, 1.0f, 0.0f));
    const Quat qz = glm::angleAxis(glm::radians(z), Vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

}  // namespace dunk
