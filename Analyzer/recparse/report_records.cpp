#include "report_records.h"

#include <algorithm>
#include <cstring>

namespace recparse {

int ReadReportValue(const ReportRecords& records, int channel, uint64_t time, double* out) {
    const ReportLayout& layout = records.layout;
    if (layout.RecordInterval == 0 || time < layout.FirstTime || time > layout.LastTime) return 0;
    const uint64_t size = layout.RecordSize;
    if (size == 0 || size > kMaxRecordSize) return 0;
    const int valuesPerRecord = static_cast<int>(size / 8);
    if (channel < 0 || channel >= std::min(records.channelCount, valuesPerRecord)) return 0;
    // In 64 bits: the index reaches 2^32 and the record size 2^9, so nothing wraps.
    const uint64_t index = (time - layout.FirstTime) / layout.RecordInterval;
    const uint64_t recordStart = records.dataOffset + index * size;
    if (recordStart + size > records.fileSize) return 0;
    int64_t value;
    std::memcpy(&value, records.file + recordStart + 8 * static_cast<uint64_t>(channel), sizeof value);
    if (out) *out = static_cast<double>(value);
    return 1;
}

}  // namespace recparse
