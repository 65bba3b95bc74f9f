#pragma once
// Whether work may run on a thread of its own (std::async, std::thread). The desktop has threads; the page
// is built without them, and starting one there aborts it.
namespace dunk {

class HelperThreads {
public:
    static bool Available();
};

}  // namespace dunk
