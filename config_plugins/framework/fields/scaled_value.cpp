#include "scaled_value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "field.h"
#include "platform/byte_order.h"

namespace cfg {
namespace {

constexpr double kLowest = -32768.0, kHighest = 32767.0;

}  // namespace

ScaledValue ReadScaled(std::span<const std::uint8_t> bytes) {
    return {platform::LoadLe<std::int16_t>(bytes.data()), bytes[2]};
}

void WriteScaled(std::span<std::uint8_t> bytes, ScaledValue scaled) {
    platform::StoreLe(bytes.data(), scaled.value);
    bytes[2] = scaled.decimals;
}

float ScaledValueToFloat(ScaledValue scaled) {
    return static_cast<float>(scaled.value / std::pow(10.0, scaled.decimals));
}

std::string ScaledText(ScaledValue scaled) {
    const int decimals = scaled.decimals;
    // A count from the instrument beyond what any 16-bit value has digits for
    // is shown with as many decimals as a page shows at most.
    if (decimals > kMostKeptDecimals) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", kMostKeptDecimals, ScaledValueToFloat(scaled));
        return text;
    }
    // The digits as stored, with the point put in: exact, where a bias for
    // the eye would change the last of five decimals.
    std::string digits = std::to_string(std::abs(static_cast<int>(scaled.value)));
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    return scaled.value < 0 ? "-" + digits : digits;
}

int MostScaledDecimals(const ScaledEntry& entry) {
    return entry.mostDecimals >= 0 ? entry.mostDecimals : kMostKeptDecimals;
}

std::optional<ScaledValue> ParseScaled(std::string_view text, const ScaledEntry& entry) {
    const std::optional<double> finite = EntryValue(text);
    if (!finite) return std::nullopt;
    const double typed = *finite;
    int decimals = std::min(EntryDecimals(text), MostScaledDecimals(entry));
    const bool held = entry.lowest < entry.highest;
    for (; decimals >= 0; --decimals) {
        // A tenth of the last decimal kept steers the truncation, so that a
        // typed 1.5, held in binary as 1.4999..., is stored as 15.
        double scaled = typed * std::pow(10.0, decimals);
        scaled = std::trunc(scaled < 0 ? scaled - 0.1 : scaled + 0.1);
        if (held) scaled = std::clamp(scaled, std::max(entry.lowest, kLowest), std::min(entry.highest, kHighest));
        if (scaled < kLowest || scaled > kHighest) continue;
        if (scaled == 0 && NamesNonZero(text)) return std::nullopt;
        return ScaledValue{static_cast<std::int16_t>(scaled), static_cast<std::uint8_t>(decimals)};
    }
    return std::nullopt;
}

}  // namespace cfg
