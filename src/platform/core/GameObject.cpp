/*
 * Keeps an object's active flag and components, and tells the host when either changes; the host
 * receives each change after it is made here.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/ObjectHost.h"

namespace dunk {

GameObject::GameObject(ObjectHost& host, std::string name) : host_(host), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
        if (!t->Object().active_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Taken before the flag flips, as ActiveInHierarchy reads it. Under an inactive parent it is
    // false before and after, so the host can tell that nothing changed in effect.
    const bool was = ActiveInHierarchy();
    active_ = active;
    host_.ActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    components_.push_back(std::move(component));
    host_.AttachComponent(*this, ref);
}

bool GameObject::Pending(const Component& component) { return component.destroyPending_; }

int GameObject::Request(std::string_view name) {
    int ran = 0;
    // By index, with the size read each turn: an operation may add a component and so move the
    // vector's storage. One added this way is visited too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyPending_) continue;
        if (const Operation* op = c.Type().Find(name)) {
            op->run(c);
            ++ran;
        }
    }
    return ran;
}

}  // namespace dunk
