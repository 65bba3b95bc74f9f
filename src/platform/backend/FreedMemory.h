#pragma once
// Hands the heap's free pages back to the system. The desktop's C library keeps the pages a loading step
// freed and they stay in the process's resident memory; the page's heap has nothing to hand back.
#include <cstddef>

namespace dunk {

class FreedMemory {
public:
    // Blocks of at least this many bytes get pages of their own, handed back the moment they are freed.
    static constexpr size_t kLargeBlockBytes = 256 * 1024;

    // Takes a millisecond or two: call it after a loading step, never per frame.
    static void Return();

    // From now on, blocks of kLargeBlockBytes or more are kept out of the heap. Left to itself, the desktop's
    // C library raises that bar to the largest block freed so far (a few megabytes once the textures are
    // made), and then the driver's texture storage and a text's passing images land in the heap and leave
    // holes there, resident, when freed. Call once, before the window opens.
    static void KeepLargeBlocksApart();
};

}  // namespace dunk
