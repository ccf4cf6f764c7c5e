#pragma once
// Records on a time grid, whether they come from an open history file or from
// the store of a live acquisition or upload: record k belongs to the time
// FirstTime() + k x Interval().
#include <cstdint>

namespace plotparse {

class RecordSource {
public:
    virtual ~RecordSource() = default;

    virtual uint64_t Count() const = 0;
    virtual int64_t FirstTime() const = 0;  // UTC seconds; meaningless without records
    virtual uint32_t Interval() const = 0;
    virtual uint32_t RecordSize() const = 0;

    // Copies `count` records from record `first` to out (count x RecordSize()
    // bytes). False, with out's content unspecified, when any of them cannot
    // be read (outside the records, or the file shrank under us).
    virtual bool ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const = 0;
};

// The index of the record that holds `time` (the record at or before it), or
// -1 when the time lies outside the records.
int64_t RecordIndexAt(const RecordSource& records, uint64_t time);

// The time of the last record; FirstTime() when there is none.
int64_t LastRecordTime(const RecordSource& records);

}  // namespace plotparse
