// The guard value settings: only a whole number within the key's range counts.
#include "guard_values.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of setting texts through the parser, each against its own upper limit; signs, a
// bare prefix and trailing letters must yield nothing.
TEST(GuardValues, OnlyAWholeNumberWithinTheRangeIsTaken) {
    const struct {
        const char* text;
        // Inclusive: 65535 passes against 0xFFFF, 65536 does not. 0x100000000 cut to 32 bits would
        // be 0, so overflow must be refused, not wrapped.
        uint32_t max;
        // Empty means refused, which keeps "" apart from a valid "0".
        std::optional<uint32_t> value;
    } cases[] = {{"0x5AA5", 0xFFFF, 0x5AA5},
                 {"4660", 0xFFFF, 4660},
                 {" 0X00ff ", 0xFFFF, 0xFF},
                 {"0", 0xFFFF, 0},
                 {"65535", 0xFFFF, 65535},
                 {"65536", 0xFFFF, {}},
                 {"-1", 0xFFFF, {}},
                 {"+5", 0xFFFF, {}},
                 {"0x", 0xFFFF, {}},
                 {"12abc", 0xFFFF, {}},
                 {"", 0xFFFF, {}},
                 {"0x10000", 0xFFFF, {}},
                 {"4294967295", 0xFFFFFFFF, 0xFFFFFFFF},
                 {"0x100000000", 0xFFFFFFFF, {}},
                 {"99999999999999999999999", 0xFFFFFFFF, {}}};
    // A mismatch doesn't end the loop, so the printed text tells which row failed.
    for (const auto& c : cases) EXPECT_EQ(tseries::ParseGuardValue(c.text, c.max), c.value) << c.text;
}

}  // namespace
