#pragma once
// Position, rotation and scale of an object relative to its parent, and the parent/child links.
// Overlay objects use the same transform in overlay units (720x1280 canvas, origin at its centre, y up).
// A Transform lives inside its GameObject; parent and child pointers are kept valid by the Engine, which
// destroys children with their parent.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace dunk {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Object() const { return owner_; }

    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; Touch(); }
    void SetLocalRotation(const Quat& q) { localRotation_ = q; Touch(); }
    void SetLocalScale(const Vec3& s) { localScale_ = s; Touch(); }

    // World space.
    Vec3 Position() const;
    Quat Rotation() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    Mat4 WorldMatrix() const;
    Mat4 LocalMatrix() const;
    Vec3 Forward() const { return Rotation() * Vec3(0.0f, 0.0f, 1.0f); }
    Vec3 Up() const { return Rotation() * Vec3(0.0f, 1.0f, 0.0f); }
    Vec3 Right() const { return Rotation() * Vec3(1.0f, 0.0f, 0.0f); }

    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Re-parents keeping the local values (the object moves with its new parent). nullptr makes it a root.
    void SetParent(Transform* parent);

    // Grows whenever this transform or any ancestor is written; lets the physics layer notice teleports.
    uint64_t Revision() const;

private:
    void Touch() { ++revision_; }

    GameObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t revision_ = 0;
};

}  // namespace dunk
