#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define DUNK_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUNK_OWN_ALLOCATOR 1
#endif
#endif

namespace dunk {
namespace {

#if defined(__GLIBC__) && !defined(DUNK_OWN_ALLOCATOR)
// Bytes the C library holds in blocks of pages of their own.
size_t PagedBytes() { return mallinfo2().hblkhd; }

// A block written to, so that neither the compiler nor the library can skip it.
void* Touched(size_t bytes) {
    void* volatile block = std::malloc(bytes);
    static_cast<volatile char*>(block)[bytes - 1] = 1;
    return block;
}
#endif

TEST(FreedMemory, LargeBlocksHavePagesOfTheirOwnAndHandThemBackWhenFreed) {
#if !defined(__GLIBC__) || defined(DUNK_OWN_ALLOCATOR)
    GTEST_SKIP() << "the C library's own heap is not in use here";
#else
    FreedMemory::KeepLargeBlocksApart();
    // A far larger block freed first: by itself the library would keep every block up to its size in the
    // heap from then on.
    std::free(Touched(16 * FreedMemory::kLargeBlockBytes));
    const size_t before = PagedBytes();

    void* large = Touched(FreedMemory::kLargeBlockBytes);
    EXPECT_GE(PagedBytes(), before + FreedMemory::kLargeBlockBytes) << "a large block is kept out of the heap";
    std::free(large);
    EXPECT_EQ(PagedBytes(), before) << "and its pages go back at once";

    void* small = Touched(FreedMemory::kLargeBlockBytes / 4);
    EXPECT_EQ(PagedBytes(), before) << "a small block stays in the heap";
    std::free(small);
#endif
}

}  // namespace
}  // namespace dunk
