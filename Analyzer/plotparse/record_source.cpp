/*
 * Turns times into record indexes and back by arithmetic on the grid alone, without reading a
 * record.
 */
#include "record_source.h"

namespace plotparse {

int64_t RecordIndexAt(const RecordSource& records, uint64_t time) {
    const uint64_t count = records.Count();
    const int64_t first = records.FirstTime();
    if (count == 0 || first < 0 || time < static_cast<uint64_t>(first)) return -1;
    // With a first time of 100 and an interval of 10, the times 120 to 129 give index 2.
    const uint64_t index = (time - static_cast<uint64_t>(first)) / records.Interval();
    return index < count ? static_cast<int64_t>(index) : -1;
}

int64_t LastRecordTime(const RecordSource& records) {
    const uint64_t count = records.Count();
    if (count == 0) return records.FirstTime();
    return records.FirstTime() + static_cast<int64_t>(count - 1) * records.Interval();
}

}  // namespace plotparse
