#pragma once
// The records of a mapped report file and the one lookup the report tables
// make: a channel's value at a record time.
#include <cstdint>

namespace recparse {

// The record layout that a report module gives for a file, 28 bytes.
struct ReportLayout {
    uint32_t FirstTime;  // first record, UTC seconds
    uint32_t LastTime;   // last record, UTC seconds
    uint8_t Unused8[12];
    uint32_t RecordSize;      // bytes per record
    uint32_t RecordInterval;  // seconds between records
};
static_assert(sizeof(ReportLayout) == 28);

// A record holds 64-bit values, one per channel, and is served up to this size.
inline constexpr uint32_t kMaxRecordSize = 512;

struct ReportRecords {
    const uint8_t* file = nullptr;  // the whole file
    uint64_t fileSize = 0;
    uint32_t dataOffset = 0;  // first record
    ReportLayout layout{};
    int channelCount = 0;  // report channels of the header
};

// The value of `channel` in the record of `time` (integer division of the time
// since the first record by the interval): the signed 64-bit little-endian
// number at byte 8 * channel of the record. Returns 1 and stores it through
// `out` (when not null), or 0 without touching `out` when the time lies outside
// the file's span, the interval is 0, the record size is 0 or above
// kMaxRecordSize, the channel is not below both the report channels and the
// values a record holds, or the record does not lie wholly inside the file.
int ReadReportValue(const ReportRecords& records, int channel, uint64_t time, double* out);

}  // namespace recparse
