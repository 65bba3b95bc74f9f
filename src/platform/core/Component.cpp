/*
 * Passes a component's requests to its owner's host: the scheduler gets operations and sequences
 * together with this component, and the host hears of flag changes. Scheduling needs an owner, as
 * Host() reads it unchecked.
 */
#include "platform/core/Component.h"

#include <string>

#include "platform/Log.h"

namespace dunk {

// The flag changes before the host is told, so ActiveAndEnabled already counts the new value
// there. Setting the same value notifies nobody.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->Host().EnabledChanged(*this);
}

bool Component::ActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy(); }

void Component::ScheduleOperation(const Operation& op, float delaySeconds) {
    Host().GetScheduler().Schedule(*this, op, delaySeconds);
}

void Component::CancelOperation(const Operation& op) { Host().GetScheduler().Cancel(*this, op); }

bool Component::IsOperationScheduled(const Operation& op) const {
    return Host().GetScheduler().IsScheduled(*this, op);
}

bool Component::Run(std::string_view name) {
    const Operation* op = Type().Find(name);
    if (op == nullptr) {
        Host().GetLog().Error("Unknown operation \"" + std::string(name) + "\" on " + Type().Name() + " of \"" +
                              owner_->Name() + "\"");
        return false;
    }
    op->run(*this);
    return true;
}

void Component::StartSequence(Sequence sequence) { Host().GetScheduler().Start(*this, std::move(sequence)); }

}  // namespace dunk
