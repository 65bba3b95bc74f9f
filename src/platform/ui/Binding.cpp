#include "platform/ui/Binding.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectHost.h"

namespace dunk {

void RunBindings(const std::vector<Binding>& bindings, ObjectHost& host) {
    // A binding may load a scene or destroy objects; that is deferred, so the list stays valid.
    for (size_t i = 0; i < bindings.size(); ++i) {
        const Binding& b = bindings[i];
        GameObject* target = b.target.Get();
        if (target == nullptr) {
            host.GetLog().Error("Binding \"" + b.operation + "\" has no target");
            continue;
        }
        if (target->Request(b.operation) == 0) {
            host.GetLog().Error("Unknown operation \"" + b.operation + "\" bound on \"" + target->Name() + "\"");
        }
    }
}

}  // namespace dunk
