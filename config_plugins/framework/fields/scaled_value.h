#pragma once
// The 3-byte fixed-point field of the flow computers' images: a signed 16-bit
// value (low byte first) followed by the count of its decimals (one byte); it
// means value / 10^decimals. Every page and dialog that has such a field reads
// it with this one formatter and takes an entry with this one parser.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cfg {

struct ScaledValue {
    std::int16_t value = 0;
    std::uint8_t decimals = 0;
};

inline constexpr std::size_t kScaledValueBytes = 3;

// From and to the first three bytes of `bytes`.
ScaledValue ReadScaled(std::span<const std::uint8_t> bytes);
void WriteScaled(std::span<std::uint8_t> bytes, ScaledValue scaled);

// The value as the instrument computes with it: single precision.
float ScaledValueToFloat(ScaledValue scaled);

// The value shown with its own decimals, digit for digit as stored.
std::string ScaledText(ScaledValue scaled);

// How a typed text becomes a ScaledValue. The decimals are those the number
// has (EntryDecimals: "1.5e-3" has 4), at most `mostDecimals` (-1: as many as
// are shown, kMostKeptDecimals). When lowest < highest the stored integer is
// held to lowest .. highest whatever its decimals; otherwise a value too large
// for 16 bits keeps fewer decimals, and is refused when it does not fit even
// with none.
struct ScaledEntry {
    int mostDecimals = -1;
    double lowest = 0.0;
    double highest = 0.0;
};

// The most decimals an entry is stored with.
int MostScaledDecimals(const ScaledEntry& entry);

// Nothing for a text that is no finite number (EntryValue), one that does not
// fit, or one that is not 0 but too fine to be stored as anything but 0 with
// the most decimals.
std::optional<ScaledValue> ParseScaled(std::string_view text, const ScaledEntry& entry);

}  // namespace cfg
