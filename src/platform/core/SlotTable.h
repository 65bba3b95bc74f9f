#pragma once
// Generation-counted slots behind Handle: a slot's generation changes when its target is destroyed, so every
// handle to it reads as empty from then on. Owned by the Engine; outlives every object and component.
#include <cstdint>
#include <vector>

namespace dunk {

struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live slot
};

class SlotTable {
public:
    SlotId Acquire(void* target) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& slot = slots_[index];
        slot.target = target;
        if (++slot.generation == 0) slot.generation = 1;
        return {index, slot.generation};
    }

    void Release(SlotId id) {
        if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
        slots_[id.index].target = nullptr;
        if (++slots_[id.index].generation == 0) slots_[id.index].generation = 1;
        free_.push_back(id.index);
    }

    void* Resolve(SlotId id) const {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace dunk
