#pragma once
// Hands the heap's free pages back to the system. The desktop's C library keeps the pages a loading step
// freed and they stay in the process's resident memory; the page's heap has nothing to hand back. Takes a
// millisecond or two: call it after a loading step, never per frame.
namespace dunk {

class FreedMemory {
public:
    static void Return();
};

}  // namespace dunk
