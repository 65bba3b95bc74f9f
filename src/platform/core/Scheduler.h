#pragma once
// Operations of a component's table scheduled after a delay, and timed sequences, both in scaled game time. Entries
// belong to a component: once it is destroyed they never run. Due entries run in (due time, scheduling
// order) order; an entry scheduled while the due ones run waits for the next frame at the earliest.
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace dunk {

class Component;
class Time;
struct Operation;

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `op` is an entry of a component type's table (ComponentType::OperationOf), which lives for the
    // whole program.
    void Schedule(Component& owner, const Operation& op, float delaySeconds);
    void Cancel(const Component& owner, const Operation& op);
    bool IsScheduled(const Component& owner, const Operation& op) const;
    void Start(Component& owner, Sequence sequence);

    void RunDue();
    // Drops entries whose owner is gone (frees the frames of their sequences).
    void Purge();
    size_t PendingCount() const { return entries_.size(); }

private:
    struct Entry {
        int64_t dueUs = 0;
        uint64_t order = 0;
        Handle<Component> owner;
        const Operation* op = nullptr;
        Sequence::HandleType sequence{};
    };
    void Resume(Entry& entry);

    const Time& time_;
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
};

}  // namespace dunk
