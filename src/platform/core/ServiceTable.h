#pragma once
// Services found by their type: one of each type, by address. The engine's own (audio, physics, the
// overlay) are provided by the engine, the program's own (the game's adverts) by the program. The table
// owns none of them; whoever provides a service keeps it alive while the table is in use.
#include <cassert>
#include <cstddef>
#include <vector>

namespace dunk {

class ServiceTable {
public:
    template <class T>
    void Provide(T& service) {
        const size_t index = Index<T>();
        if (services_.size() <= index) services_.resize(index + 1, nullptr);
        assert(services_[index] == nullptr && "a service of this type is already provided");
        services_[index] = &service;
    }

    template <class T>
    void Withdraw() {
        const size_t index = Index<T>();
        if (index < services_.size()) services_[index] = nullptr;
    }

    // The service of type T, or nullptr when none is provided.
    template <class T>
    T* Find() const {
        const size_t index = Index<T>();
        return index < services_.size() ? static_cast<T*>(services_[index]) : nullptr;
    }

    template <class T>
    T& Get() const {
        T* service = Find<T>();
        assert(service != nullptr && "no service of this type is provided");
        return *service;
    }

private:
    // A dense number per service type, given at its first use.
    template <class T>
    static size_t Index() {
        static const size_t index = NextIndex();
        return index;
    }
    static size_t NextIndex();

    std::vector<void*> services_;
};

}  // namespace dunk
