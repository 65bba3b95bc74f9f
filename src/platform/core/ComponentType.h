#pragma once
// The per-type table of operations that can be scheduled, cancelled, requested or bound by name.
// A component class lists its operations once, as a constant table of names and member functions:
//   static constexpr OperationEntry<T> kOperations[] = {{"PlaySound", &T::PlaySound}, ...};
// (declared after the member functions it names). Code that schedules or cancels an operation names it by
// an OperationId<T>, made from the name at compile time: a name missing from T's table fails to build.
// Names stay text for what the outside world names (bindings, requests to an object, Run). The runtime
// table is built once per class, on first use, from that list and the class's static
// Describe(TypeBuilder<T>&), and lives for the whole program.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dunk {

class Component;

struct Operation {
    std::string name;
    std::function<void(Component&)> run;
};

// One row of a class's operation table.
template <class T>
struct OperationEntry {
    const char* name;
    void (T::*run)();
};

// True when T declares its own table (not one it inherits from a base).
template <class T>
concept HasOperationTable =
    requires { requires std::is_same_v<std::remove_cvref_t<decltype(T::kOperations[0])>, OperationEntry<T>>; };

namespace detail {
// Not constexpr on purpose: reaching it while an OperationId is made at compile time is the build error
// for a name that is not in the class's operation table.
inline void OperationNameNotInTable() {}

consteval bool SameName(const char* a, const char* b) {
    for (; *a != '\0' && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}
}  // namespace detail

// An operation of T, checked against T's table when it is made (always at compile time).
template <class T>
class OperationId {
public:
    consteval OperationId(const char* name) : index_(IndexOf(name)) {}  // NOLINT: made from a name on purpose
    constexpr size_t Index() const { return index_; }

private:
    static consteval size_t IndexOf(const char* name) {
        static_assert(HasOperationTable<T>, "the class has no operation table of its own (kOperations)");
        size_t i = 0;
        for (const OperationEntry<T>& entry : T::kOperations) {
            if (detail::SameName(entry.name, name)) return i;
            ++i;
        }
        detail::OperationNameNotInTable();
        return i;
    }
    size_t index_;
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
    // The type of the component class this one extends (Label's is Widget's), or nullptr when it extends
    // Component or a class without a type of its own: the chain ComponentCast walks instead of RTTI.
    const ComponentType* Base() const { return base_; }

    template <class T>
    static const ComponentType& Of();
    // The entry of T's table that `id` names.
    template <class T>
    static const Operation& OperationOf(OperationId<T> id) {
        return Of<T>().operations_[id.Index()];
    }

private:
    template <class T>
    friend class TypeBuilder;
    std::string name_;
    std::vector<Operation> operations_;
    uint8_t hooks_ = 0;
    const ComponentType* base_ = nullptr;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}
    TypeBuilder& Name(std::string name) {
        type_.name_ = std::move(name);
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
        if constexpr (HasOperationTable<T>) {
            for (const OperationEntry<T>& entry : T::kOperations) {
                t.operations_.push_back(
                    {entry.name, [fn = entry.run](Component& c) { (static_cast<T&>(c).*fn)(); }});
            }
        }
        // A hook not declared anew below Component names Component's own (empty) one.
        using Hook = void (Component::*)();
        if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) t.hooks_ |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) t.hooks_ |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) t.hooks_ |= kLateUpdate;
        // TypeBase and TypeOwner come from ComponentOf: the class it extends, and the nearest class above
        // (or at) that one with a type of its own.
        if constexpr (requires { typename T::TypeBase::TypeOwner; }) t.base_ = &Of<typename T::TypeBase::TypeOwner>();
        return t;
    }();
    return type;
}

}  // namespace dunk
