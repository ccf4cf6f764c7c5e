#pragma once
// The records of a report file and the one lookup the report tables make: a
// channel's value at a record time.
#include <cstdint>

#include "report_config_interface.h"
#include "report_file.h"

namespace recparse {

// A record holds 64-bit values, one per channel, and is served up to this size.
inline constexpr uint32_t kMaxRecordSize = 512;

struct ReportRecords {
    const ReportFile* file = nullptr;
    uint32_t dataOffset = 0;  // first record
    _tagQZReportLayout layout{};
    int channelCount = 0;  // report channels of the header
};

// The value of `channel` in the record of `time` (integer division of the time
// since the first record by the interval): the signed 64-bit little-endian
// number at byte 8 * channel of the record. Returns 1 and stores it through
// `out` (when not null), or 0 without touching `out` when the time lies outside
// the file's span, the interval is 0, the record size is 0 or above
// kMaxRecordSize, the channel is not below both the report channels and the
// values a record holds, or the record does not lie wholly inside the file as
// it is at the time of the read.
int ReadReportValue(const ReportRecords& records, int channel, uint64_t time, double* out);

}  // namespace recparse
