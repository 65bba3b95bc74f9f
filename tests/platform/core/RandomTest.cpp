/*
 * Checks which ends the generator's ranges include and that equal seeds give equal sequences.
 * Fixed seeds make each run draw the same numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace dunk {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperEndAndFloatRangesIncludeBoth) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(0, 8);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 8u);
    // An empty range gives its lower end, so equal bounds are allowed.
    EXPECT_EQ(r.Range(5, 5), 5);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float f = r.Range(0.0f, 90.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 90.0f);
        lo = std::min(lo, f / 90.0f);
        hi = std::max(hi, f / 90.0f);
    }
    // The draws must come within a thousandth of both ends; hitting an end exactly is not
    // required.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(x, b.Range(-1.0f, 1.0f));
        differs |= x != c.Range(-1.0f, 1.0f);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace dunk
