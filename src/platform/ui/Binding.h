#pragma once
// A scene binding: "run operation `operation` on object `target`" (every component of the object that has
// it). Buttons, tween ends and tween players hold lists of them.
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace dunk {

class GameObject;
class ObjectHost;

struct Binding {
    Handle<GameObject> target;
    std::string operation;
};

// Runs each binding in order. A target that is gone, or has no component with the operation, is logged
// at error level (to the host's log) and skipped.
void RunBindings(const std::vector<Binding>& bindings, ObjectHost& host);

}  // namespace dunk
