#pragma once
// The per-type table of operations that can be scheduled, cancelled, requested or bound by name.
// Built once per component class, on first use, from the class's static Describe(TypeBuilder<T>&);
// lives for the whole program.
#include <functional>
#include <string>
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

    template <class T>
    static const ComponentType& Of();

private:
    template <class T>
    friend class TypeBuilder;
    std::string name_;
    std::vector<Operation> operations_;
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
        return t;
    }();
    return type;
}

}  // namespace dunk
