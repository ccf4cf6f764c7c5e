#pragma once
// The input-signal types of analog channels: for each type code, the decimals
// its values are shown with, its unit, its engineering range and the converter
// counts that correspond to that range.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>

namespace signal_types {

// One type's entry as instrument modules copy it into a channel record of their
// configuration images: 24 bytes at fixed offsets, little-endian.
struct SignalTypeEntry {
    std::int16_t decimals;  // the value is stored as value x 10^decimals
    char unit[10];          // GBK, zero-padded
    float low;              // engineering value at the raw low end
    float high;             // engineering value at the raw high end
    std::int16_t rawLow;    // converter count at the low end
    std::int16_t rawHigh;   // converter count at the high end
};

static_assert(std::endian::native == std::endian::little, "entries are copied into images as they lie in memory");
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4);
static_assert(std::is_trivially_copyable_v<SignalTypeEntry>);
static_assert(sizeof(SignalTypeEntry) == 24);
static_assert(offsetof(SignalTypeEntry, decimals) == 0);
static_assert(offsetof(SignalTypeEntry, unit) == 2);
static_assert(offsetof(SignalTypeEntry, low) == 12);
static_assert(offsetof(SignalTypeEntry, high) == 16);
static_assert(offsetof(SignalTypeEntry, rawLow) == 20);
static_assert(offsetof(SignalTypeEntry, rawHigh) == 22);

// The whole table by type code, ascending. Built on first use and constant after.
const std::map<int, SignalTypeEntry>& SignalTypeTable();

// The entry of a type code, or nullptr when the code has no entry.
const SignalTypeEntry* FindSignalType(int code);

// Whether raw words of this type are converter counts to be scaled (current,
// voltage, millivolt and resistance: codes 100 to 302). Temperature and
// frequency words arrive already in fixed point and pass unchanged.
bool IsScaledType(int code);

// The stored fixed-point value (value x 10^decimals) of a raw converter count:
// the count mapped linearly from [rawLow, rawHigh] onto [low, high], clamped to
// [low, high] and rounded half away from zero. Nothing when the entry cannot
// scale (equal raw ends, bounds that are not finite, decimals outside 0..9) or
// the result does not fit 32 bits.
std::optional<std::int32_t> ScaleRawCount(const SignalTypeEntry& entry, int rawCount);

}  // namespace signal_types
