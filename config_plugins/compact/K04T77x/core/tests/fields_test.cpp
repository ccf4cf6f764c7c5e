// Values that do not fit a stored 16-bit field lose decimals or are refused;
// they never wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "k04t77x_fields.h"

namespace {

using namespace k04t77x;

// Selects the setter under test, and with it the value and decimal fields that are read back.
enum class Field { kK, kVacuumC, kVacuumK };

TEST(Fields, ScaledValuesFitOrAreRefused) {
    // The raw and decimalsStored columns matter only where stored is true. The table covers both
    // signed and unsigned limits, such as 6553.5 becoming 65535 with one decimal, and the rounding
    // when decimals are lost: 70005 is too large, so 7000.5 is stored as 7001.
    const struct {
        Field field;
        double value;
        int decimals;
        bool stored;
        int raw;
        int decimalsStored;
    } cases[] = {
        {Field::kK, 1.5, 1, true, 15, 1},
        {Field::kK, 33.333, 3, true, 3333, 2},     // 33333 would wrap
        {Field::kK, -32.768, 3, true, -32768, 3},  // the lowest that fits
        {Field::kK, 50000, 0, false, 0, 0},
        {Field::kK, -9999, 0, true, -9999, 0},
        {Field::kK, 2.5, 7, true, 2500, 3},  // at most 3 decimals
        {Field::kVacuumC, 9999.9, 1, true, 10000, 0},
        {Field::kVacuumC, 7000.5, 1, true, 7001, 0},
        {Field::kVacuumC, 6553.5, 1, true, 65535, 1},
        {Field::kVacuumC, 70000, 0, false, 0, 0},
        {Field::kVacuumK, -1, 0, false, 0, 0},
        {Field::kVacuumK, 12.25, 2, true, 1225, 2},
        {Field::kVacuumK, std::numeric_limits<double>::quiet_NaN(), 0, false, 0, 0},
    };
    // Each case gets a fresh block, so no result depends on an earlier case.
    for (const auto& c : cases) {
        InputChannelBlock block{};
        // What a refused value must leave in place.
        block.k.set(7);
        // The starting pair 7 and 1 differs from the zeros in the refused rows, so a setter that
        // cleared its fields on refusal would fail.
        block.kDecimals.set(1);
        block.vacuumC.set(7);
        block.cDecimals.set(1);
        block.vacuumK.set(7);
        block.vacuumKDecimals.set(1);
        bool stored = false;
        int raw = 0, decimals = 0;
        switch (c.field) {
            case Field::kK:
                stored = SetInputK(block, c.value, c.decimals);
                raw = block.k.get();
                decimals = block.kDecimals.get();
                break;
            case Field::kVacuumC:
                stored = SetVacuumC(block, c.value, c.decimals);
                raw = block.vacuumC.get();
                decimals = block.cDecimals.get();
                break;
            case Field::kVacuumK:
                stored = SetVacuumK(block, c.value, c.decimals);
                raw = block.vacuumK.get();
                decimals = block.vacuumKDecimals.get();
                break;
        }
        EXPECT_EQ(stored, c.stored) << c.value;
        // For a refused value the expectation switches to the starting pair, which proves that
        // neither field was written.
        EXPECT_EQ(raw, c.stored ? c.raw : 7) << c.value;
        EXPECT_EQ(decimals, c.stored ? c.decimalsStored : 1) << c.value;
    }
}

}  // namespace
