#pragma once
// Base of every behaviour. A component belongs to one GameObject, which owns it; the Engine calls its hooks:
//   Created      once, when its object is first active (after the whole scene or copy is built)
//   Start        once, before its first Update, in the frame after it was created
//   Update       every frame while its object is active and it is enabled
//   FixedUpdate  every physics step (0.02 s of game time), likewise
//   LateUpdate   every frame after scheduled operations and sequences (tweens, animations)
//   OnTrigger*, OnContact   from the physics step, with the other object
//   OnPointer*   pointer events on its object's collider or overlay hit area
//   OnEnabled / OnDisabled  when it becomes (in)active through its flag or its object's
//   OnApplicationQuit, OnDestroyed
// Derive from ComponentOf<T> so the type's operation table (static Describe) is found.
// What a component needs of the engine it reaches through its object's host (Host(), Service<T>()).
#include <string_view>

#include "platform/core/ComponentType.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace dunk {

class Engine;
class GameObject;
class ObjectHost;

class Component : public Trackable {
public:
    virtual ~Component() = default;
    virtual const ComponentType& Type() const = 0;

    GameObject& Object() const { return *owner_; }
    // Its object's host: game time, the scheduler, the log, the screen.
    ObjectHost& Host() const;
    // The service of type T its host provides (audio, physics, the overlay, input...).
    template <class T>
    T& Service() const;
    // The engine that owns it, for the game's code (defined with the engine; the platform's own modules
    // use Host() and Service<T>()).
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool ActiveAndEnabled() const;
    bool Started() const { return started_; }

    template <class T>
    T* GetComponent() const;

    // Runs operation `name` now; false (and an error line) when the type has no such operation. For names
    // that come from outside the code (a recording, a test by name); code schedules by OperationId.
    bool Run(std::string_view name);
    // Starts a timed sequence owned by this component; it runs up to its first wait at once.
    void StartSequence(Sequence sequence);

    virtual void Created() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}  // after scheduled operations: tweens and animations
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerStay(GameObject& /*other*/) {}
    virtual void OnTriggerLeave(GameObject& /*other*/) {}
    virtual void OnContact(GameObject& /*other*/) {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerLeave() {}
    virtual void OnPointerPress() {}
    virtual void OnPointerRelease() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroyed() {}

protected:
    // The typed forms in ComponentOf come here with the entry of their class's table.
    void ScheduleOperation(const Operation& op, float delaySeconds);
    void CancelOperation(const Operation& op);
    bool IsOperationScheduled(const Operation& op) const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool notifiedEnabled_ = false;  // OnEnabled was the last of the pair that ran
    bool destroyPending_ = false;
    uint8_t hooks_ = 0;  // ComponentType::Hooks() of its class, kept here for the frame's loops
};

// CRTP base that gives T its operation table. Base lets a component extend another (Label extends Widget).
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    using TypeOwner = T;    // the class whose type Type() gives (a subclass without its own inherits it)
    using TypeBase = Base;  // the class it extends
    const ComponentType& Type() const override { return ComponentType::Of<T>(); }

    // Runs operation `op` of this component after `delaySeconds` of scaled game time.
    void Schedule(OperationId<T> op, float delaySeconds) {
        this->ScheduleOperation(ComponentType::OperationOf<T>(op), delaySeconds);
    }
    // Removes every pending run of operation `op` of this component.
    void Cancel(OperationId<T> op) { this->CancelOperation(ComponentType::OperationOf<T>(op)); }
    bool IsScheduled(OperationId<T> op) const { return this->IsOperationScheduled(ComponentType::OperationOf<T>(op)); }
};

// dynamic_cast<T*>(component) without RTTI's cost for a class with a type of its own (ComponentOf<T>):
// the component's type or one it extends is T's. The game looks components up by type every frame, and
// a failed dynamic_cast compares type names as strings, base after base. Other classes (a base that
// derives from Component directly) take dynamic_cast.
template <class T>
concept HasOwnComponentType = requires { typename T::TypeOwner; } && std::is_same_v<typename T::TypeOwner, T>;

template <class T>
T* ComponentCast(Component* component) {
    if (component == nullptr) return nullptr;
    if constexpr (HasOwnComponentType<T>) {
        const ComponentType* wanted = &ComponentType::Of<T>();
        for (const ComponentType* t = &component->Type(); t != nullptr; t = t->Base()) {
            if (t == wanted) return static_cast<T*>(component);
        }
        return nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace dunk

#include "platform/core/GameObject.h"
#include "platform/core/ObjectHost.h"

namespace dunk {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

inline ObjectHost& Component::Host() const { return owner_->Host(); }

template <class T>
T& Component::Service() const {
    return owner_->Host().GetService<T>();
}
}  // namespace dunk
