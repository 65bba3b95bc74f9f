#pragma once
// The per-type table of operations that can be scheduled, cancelled, requested or bound by name.
// Built once per component class, on first use, from the class's static Describe(TypeBuilder<T>&);
// lives for the whole program.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

namespace dunk {

class Component;

struct Operation {
    std::string name;
    std::function<void(Component&)> run;
};

class ComponentType {
public:
    const std::string& Name() const { return name_; }
    // nullptr when the type has no operation of that name.
    const Operation* Find(std::string_view name) const {
        for (const Operation& op : operations_) {
            if (op.name == name) return &op;
        }
        return nullptr;
    }
    const std::vector<Operation>& Operations() const { return operations_; }

    // The per-frame hooks the class (or a base between it and Component) defines: the engine's frame
    // visits only the components that have each one.
    enum Hook : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
    uint8_t Hooks() const { return hooks_; }

    template <class T>
    static const ComponentType& Of();

private:
    template <class T>
    friend class TypeBuilder;
    std::string name_;
    std::vector<Operation> operations_;
    uint8_t hooks_ = 0;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}
    TypeBuilder& Name(std::string name) {
        type_.name_ = std::move(name);
        return *this;
    }
    TypeBuilder& Op(std::string name, void (T::*fn)()) {
        type_.operations_.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

private:
    ComponentType& type_;
};

template <class T>
const ComponentType& ComponentType::Of() {
    static const ComponentType type = [] {
        ComponentType t;
        TypeBuilder<T> builder(t);
        if constexpr (requires { T::Describe(builder); }) {
            T::Describe(builder);
        }
        // A hook not declared anew below Component names Component's own (empty) one.
        using Hook = void (Component::*)();
        if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) t.hooks_ |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) t.hooks_ |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) t.hooks_ |= kLateUpdate;
        return t;
    }();
    return type;
}

}  // namespace dunk
