#include "signal_types/signal_type_table.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/codepage.h"

namespace signal_types {
namespace {

struct Row {
    int code;
    std::int16_t decimals;
    std::string_view unit;  // UTF-8; the entry holds it in GBK
    float low;
    float high;
    std::int16_t rawLow;
    std::int16_t rawHigh;
};

constexpr Row kRows[] = {
    {0, 1, "℃", -100, 100, -1000, 1000},  // default temperature entry
    // current
    {100, 3, "mA", 4, 20, 0, 30000},
    {101, 3, "mA", 0, 20, 0, 30000},
    {102, 3, "mA", 0, 10, 0, 30000},
    // voltage
    {200, 2, "V", -5, 5, -30000, 30000},
    {201, 2, "V", 1, 5, 0, 30000},
    {202, 2, "V", -10, 10, -30000, 30000},
    // millivolt
    {203, 2, "mV", 0, 20, 0, 30000},
    {204, 2, "mV", 0, 100, 0, 30000},
    {205, 2, "mV", -20, 20, -30000, 30000},
    {206, 2, "mV", -100, 100, -30000, 30000},
    // resistance
    {300, 1, "Ohm", 0, 400, 0, 30000},
    {301, 1, "Ohm", 0, 175, 0, 30000},
    {302, 1, "Ohm", 0, 3000, 0, 30000},
    // temperature
    {400, 1, "℃", -50, 650, 0, 30000},
    {401, 1, "℃", 0, 175, 0, 30000},
    {402, 1, "℃", 0, 175, 0, 30000},
    {403, 1, "℃", 0, 175, 0, 30000},
    {404, 1, "℃", 0, 175, 0, 30000},
    {405, 1, "℃", 0, 175, 0, 30000},
    {406, 1, "℃", -50, 200, 0, 30000},
    {500, 1, "℃", -50, 1768, 0, 30000},
    {501, 1, "℃", -50, 1768, 0, 30000},
    {502, 1, "℃", 0, 1820, 0, 30000},
    {503, 1, "℃", -200, 1372, 0, 30000},
    {504, 1, "℃", -200, 1300, 0, 30000},
    {505, 1, "℃", -200, 1000, 0, 30000},
    {506, 1, "℃", -210, 1200, 0, 30000},
    {507, 1, "℃", -200, 385, 0, 30000},
    {508, 1, "℃", 0, 2310, 0, 30000},
    {509, 1, "℃", 0, 2310, 0, 30000},
    {510, 1, "℃", 700, 2000, 0, 30000},
    {511, 1, "℃", 700, 2000, 0, 30000},
    // frequency
    {600, 0, "Hz", 0, 10000, 0, 10000},
    {601, 1, "Hz", 0, 1000, 0, 10000},
    // a channel without an analog signal
    {1000, 0, " ", 0, 1, 0, 1},
};

std::map<int, SignalTypeEntry> BuildTable() {
    std::map<int, SignalTypeEntry> table;
    for (const Row& row : kRows) {
        SignalTypeEntry entry{};
        entry.decimals = row.decimals;
        platform::WriteGbkField(row.unit, entry.unit, sizeof entry.unit);
        entry.low = row.low;
        entry.high = row.high;
        entry.rawLow = row.rawLow;
        entry.rawHigh = row.rawHigh;
        table.emplace(row.code, entry);
    }
    return table;
}

// n / d rounded half away from zero, exactly.
std::int64_t DivideRounded(std::int64_t n, std::int64_t d) {
    const std::int64_t quotient = n / d;
    const std::int64_t remainder = n % d;
    if (2 * (remainder < 0 ? -remainder : remainder) < (d < 0 ? -d : d)) return quotient;
    return (n < 0) != (d < 0) ? quotient - 1 : quotient + 1;
}

double RoundedFixedPoint(double value, double scale) { return std::round(value * scale); }

}  // namespace

const std::map<int, SignalTypeEntry>& SignalTypeTable() {
    static const std::map<int, SignalTypeEntry> table = BuildTable();
    return table;
}

const SignalTypeEntry* FindSignalType(int code) {
    const auto& table = SignalTypeTable();
    const auto found = table.find(code);
    return found == table.end() ? nullptr : &found->second;
}

bool IsScaledType(int code) { return code >= 100 && code <= 302; }

std::optional<std::int32_t> ScaleRawCount(const SignalTypeEntry& entry, int rawCount) {
    const std::int64_t span = std::int64_t{entry.rawHigh} - entry.rawLow;
    if (span == 0 || entry.decimals < 0 || entry.decimals > 9 || !std::isfinite(entry.low) ||
        !std::isfinite(entry.high)) {
        return std::nullopt;
    }
    const double scale = std::pow(10.0, entry.decimals);
    // The value times the raw span, in fixed point. For ranges of whole numbers
    // (every entry of the table) each step is exact in a double, so the division
    // below is done in integers and a half is a true half: 0.005 V stays 0.005
    // instead of becoming 0.00499999 and rounding the wrong way.
    const double numerator =
        ((double(rawCount) - entry.rawLow) * (double(entry.high) - entry.low) + double(entry.low) * double(span)) *
        scale;
    double fixed;
    if (std::nearbyint(numerator) == numerator && std::fabs(numerator) < 0x1p53) {
        fixed = double(DivideRounded(std::int64_t(numerator), span));
    } else {
        fixed = std::round(numerator / double(span));
    }
    // Rounding keeps order, so clamping the rounded value to the rounded bounds
    // is the same as clamping the value before rounding.
    const double bound1 = RoundedFixedPoint(entry.low, scale);
    const double bound2 = RoundedFixedPoint(entry.high, scale);
    fixed = std::clamp(fixed, std::min(bound1, bound2), std::max(bound1, bound2));
    if (!(fixed >= std::numeric_limits<std::int32_t>::min() && fixed <= std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(fixed);
}

}  // namespace signal_types
