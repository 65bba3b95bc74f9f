#pragma once
// A weak reference to an object or component that reads as empty once its target is destroyed.
// Cheap to copy; never keeps its target alive. Comparing handles compares identity.
#include <type_traits>

#include "platform/core/SlotTable.h"

namespace dunk {

class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    SlotId Slot() const { return slot_; }
    SlotTable* Table() const { return table_; }

protected:
    ~Trackable() = default;

private:
    friend class Engine;
    SlotTable* table_ = nullptr;
    SlotId slot_{};
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) {  // NOLINT: implicit from a pointer is the common way to fill a field
        if (target != nullptr) {
            table_ = target->Table();
            slot_ = target->Slot();
            if (table_ == nullptr) slot_ = {};
        }
    }
    Handle(T& target) : Handle(&target) {}  // NOLINT

    template <class U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : table_(other.table_), slot_(other.slot_) {}  // NOLINT

    T* Get() const { return table_ ? static_cast<T*>(static_cast<Trackable*>(table_->Resolve(slot_))) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const {
        return table_ == other.table_ && slot_.index == other.slot_.index && slot_.generation == other.slot_.generation;
    }
    void Reset() { *this = Handle(); }

private:
    template <class U>
    friend class Handle;
    SlotTable* table_ = nullptr;
    SlotId slot_{};
};

}  // namespace dunk
