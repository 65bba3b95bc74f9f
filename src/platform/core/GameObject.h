#pragma once
// An object of a scene: name, tag, layer, active flag, transform and the components it owns.
// Created and destroyed only through its host (the Engine); refer to one from elsewhere with
// Handle<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace dunk {

class Component;
class Engine;
template <class T>
T* ComponentCast(Component* component);
class ObjectHost;

class GameObject final : public Trackable {
public:
    GameObject(ObjectHost& host, std::string name);
    ~GameObject();

    // What the object has from its owner: time, the scheduler, the services, the screen.
    ObjectHost& Host() const { return host_; }
    // The engine that owns it, for the game's code (defined with the engine; the platform's own modules
    // use Host()).
    Engine& GetEngine() const;
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    uint32_t Layer() const { return layer_; }
    void SetLayer(uint32_t layer) { layer_ = layer; }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // Destruction has been requested; it happens at the end of the frame.
    bool DestroyPending() const { return destroyPending_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // First component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get()); t != nullptr && !Pending(*c)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Runs operation `name` on every component of this object that has it; returns how many ran.
    int Request(std::string_view name);

private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);
    static bool Pending(const Component& component);

    ObjectHost& host_;
    std::string name_;
    std::string tag_ = "Untagged";
    uint32_t layer_ = 0;
    bool active_ = true;
    bool destroyPending_ = false;
    bool keptAcrossLoads_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (const Transform* child : transform_.Children()) {
        if (T* found = child->Object().GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

}  // namespace dunk
