/*
 * Computes the limits, starting pick, check and grid alignment for an upload of part of a file, as
 * pure functions without shared state.
 */
#include "devices/upload/upload_range.h"

#include <algorithm>

#include "timezone/time_zone.h"

namespace devices {

PickedRange FileLimits(uint32_t start, uint32_t end) { return {tz::LocalToUtcTime(start), tz::LocalToUtcTime(end)}; }

PickedRange InitialPick(uint32_t start, uint32_t end) {
    const PickedRange limits = FileLimits(start, end);
    return {std::max(limits.from, limits.to - 3600), limits.to};
}

std::optional<PickedRange> CheckedPick(uint32_t start, uint32_t end, int64_t from, int64_t to) {
    // The bounds widen to int64_t, so a negative time compares as negative and is refused.
    const auto inside = [&](int64_t t) { return t >= start && t <= end; };
    if (!inside(from) || !inside(to) || from > to) return std::nullopt;
    return PickedRange{from, to};
}

PickedRange AlignedPick(uint32_t start, uint32_t end, PickedRange picked, int64_t interval) {
    if (interval <= 0) return picked;
    // The remainder is zero or negative for an end inside the file: with end 1000, interval 60 and
    // to 900 it is -40, giving 940.
    picked.to -= (picked.to - int64_t{end}) % interval;
    const int64_t past = (picked.from - int64_t{start}) % interval;
    if (past != 0) picked.from += interval - past;
    picked.from = std::min(picked.from, picked.to);
    return picked;
}

}  // namespace devices
