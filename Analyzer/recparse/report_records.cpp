#include "report_records.h"

#include <algorithm>
#include <cstring>

namespace recparse {

int ReadReportValue(const ReportRecords& records, int channel, uint64_t time, double* out) {
    const _tagQZReportLayout& layout = records.layout;
    if (records.file == nullptr) return 0;
    if (layout.RecordInterval == 0 || time < layout.FirstTime || time > layout.LastTime) return 0;
    const uint64_t size = layout.RecordSize;
    if (size == 0 || size > kMaxRecordSize) return 0;
    const int valuesPerRecord = static_cast<int>(size / 8);
    if (channel < 0 || channel >= std::min(records.channelCount, valuesPerRecord)) return 0;
    // In 64 bits: the index reaches 2^32 and the record size 2^9, so nothing wraps.
    const uint64_t index = (time - layout.FirstTime) / layout.RecordInterval;
    uint8_t record[kMaxRecordSize];
    // The file may have been cut short since it was opened: only a record read
    // whole counts.
    if (records.file->ReadAt(records.dataOffset + index * size, record, size) != size) return 0;
    int64_t value;
    std::memcpy(&value, record + 8 * static_cast<uint64_t>(channel), sizeof value);
    if (out) *out = static_cast<double>(value);
    return 1;
}

}  // namespace recparse
