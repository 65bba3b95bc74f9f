/*
 * Works out world values by walking up the parent links on each call, with nothing cached, and
 * turns world values written to it back into local ones.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace dunk {

Mat4 Transform::LocalMatrix() const {
    // The scale acts on a point first, then the rotation, then the move: unrotated, x = 1 with
    // scale 2 and position 5 lands at 7.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::Position() const {
    return parent_ ? Vec3(parent_->WorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

Quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetPosition(const Vec3& world) {
    if (parent_) {
        // Undoes the parent's whole matrix: under an unrotated parent at x = 10 with scale 2,
        // world x = 14 is stored as 2.
        localPosition_ = Vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(world, 1.0f));
    } else {
        localPosition_ = world;
    }
    Touch();
}

void Transform::SetRotation(const Quat& world) {
    localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
    Touch();
}

void Transform::SetParent(Transform* parent) {
    if (parent == parent_ || parent == this) return;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Touch();
}

uint64_t Transform::Revision() const {
    uint64_t sum = revision_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) sum += t->revision_;
    return sum;
}

}  // namespace dunk
