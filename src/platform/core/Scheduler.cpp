/*
 * Keeps delayed operations and suspended sequences in one unsorted list, which RunDue searches for
 * the earliest due entry on each pass. A sequence is out of the list while it runs; Resume adds it
 * again with its next wake time, or frees its frame once it has finished. The list's coroutine
 * handles do not free their frames by themselves, so code that drops one must destroy it.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace dunk {

namespace {
int64_t ToMicros(float seconds) {
    // A negative delay counts as zero; 0.25 gives 250000.
    return std::llround(std::max(0.0, static_cast<double>(seconds)) * 1e6);
}
}  // namespace

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
    for (Entry& e : entries_) {
        if (e.sequence) e.sequence.destroy();
    }
}

void Scheduler::Schedule(Component& owner, const Operation& op, float delaySeconds) {
    entries_.push_back({time_.GameMicros() + ToMicros(delaySeconds), nextOrder_++, Handle<Component>(owner), &op, {}});
}

void Scheduler::Cancel(const Component& owner, const Operation& op) {
    const Handle<Component> target(const_cast<Component*>(&owner));
    // A sequence's entry has a null op, so it never matches here.
    std::erase_if(entries_, [&](const Entry& e) { return e.op == &op && e.owner == target; });
}

bool Scheduler::IsScheduled(const Component& owner, const Operation& op) const {
    const Handle<Component> target(const_cast<Component*>(&owner));
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.op == &op && e.owner == target; });
}

void Scheduler::Start(Component& owner, Sequence sequence) {
    Sequence::HandleType h = sequence.Release();
    if (!h) return;
    // Must be set before the first resume: Wait reads this clock to work out the wake time and
    // would count from 0 without it.
    h.promise().clockUs = time_.GameClock();
    Entry entry{time_.GameMicros(), nextOrder_++, Handle<Component>(owner), nullptr, h};
    Resume(entry);
}

void Scheduler::Resume(Entry& entry) {
    entry.sequence.resume();
    if (entry.sequence.done()) {
        entry.sequence.destroy();
        return;
    }
    entry.dueUs = entry.sequence.promise().wakeAtUs;
    entry.order = nextOrder_++;
    entries_.push_back(entry);
}

void Scheduler::RunDue() {
    const int64_t now = time_.GameMicros();
    // Entries added during the loop get an order at or above this limit and are skipped, so a zero
    // delay cannot keep the loop going within one frame.
    const uint64_t limit = nextOrder_;
    for (;;) {
        size_t best = entries_.size();
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (e.dueUs > now || e.order >= limit) continue;
            if (best == entries_.size() || e.dueUs < entries_[best].dueUs ||
                (e.dueUs == entries_[best].dueUs && e.order < entries_[best].order)) {
                best = i;
            }
        }
        if (best == entries_.size()) break;
        // Copied out and removed before it runs, since running it may add entries and move the
        // vector's storage.
        Entry entry = entries_[best];
        entries_[best] = entries_.back();
        entries_.pop_back();

        Component* owner = entry.owner.Get();
        if (entry.sequence) {
            if (owner == nullptr) {
                entry.sequence.destroy();
            } else {
                Resume(entry);
            }
        } else if (owner != nullptr) {
            entry.op->run(*owner);
        }
    }
}

void Scheduler::Purge() {
    std::erase_if(entries_, [](Entry& e) {
        if (e.owner) return false;
        if (e.sequence) e.sequence.destroy();
        return true;
    });
}

}  // namespace dunk
