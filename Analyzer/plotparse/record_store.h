#pragma once
// The records of a live acquisition or an upload, kept in a temporary file on
// the record grid: the first record fixes the grid, each later record goes to
// the slot of its time, and slots that no record reached are filled when the
// next record arrives: as breaks (kNoRecordByte), or with what the caller
// records for a break, never with a copy of another record. A record whose
// write the system refused (a full disk, no descriptor left) leaves its slot
// to be filled so. The consumer thread of a port stores while the user
// interface reads, so every operation takes the store's lock.
//
// The file is open only while a call reads or writes it: a plant of a
// thousand instruments would otherwise hold a descriptor per instrument for the
// whole acquisition, and the open-files limit a desktop session gives would be
// spent before the lines could connect.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "record_source.h"

namespace plotparse {

class RecordStore final : public RecordSource {
public:
    // A new, empty store in a file created (or emptied) at `path`; null (errno
    // telling why) when the file cannot be made or the sizes make no sense.
    // The file is removed with the store.
    static std::unique_ptr<RecordStore> Create(const std::string& path, uint32_t recordSize, uint32_t interval);
    ~RecordStore() override;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    uint64_t Count() const override;
    int64_t FirstTime() const override;
    uint32_t Interval() const override { return interval_; }
    uint32_t RecordSize() const override { return recordSize_; }
    bool ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const override;

    // Gives a record the time of its slot (models that keep the time in the
    // record).
    using StampFn = std::function<void(uint8_t* record, int64_t time)>;

    enum class PutResult {
        kStored,
        kSlotTaken,   // the slot already holds a record (the first one of a slot stays)
        kRefused,     // off the grid, before the first record, or too far ahead
        kNotWritten,  // the system refused the write; *error tells why
    };
    // Stores `record` in the slot of `time`, which must lie on the grid (the
    // first record's time + k x interval). Slots skipped since the last record
    // stored are breaks: all kNoRecordByte, or, when `gap` is given (what the
    // instrument's break setting records), a copy of it stamped with each
    // slot's own time. A skip of more than kMaxGapRecords is refused (a clock
    // that jumped ahead would fill the disk). On kNotWritten nothing is
    // counted: the slot is skipped in its turn by the next record stored.
    PutResult Put(int64_t time, const uint8_t* record, const uint8_t* gap, const StampFn& stamp, int* error = nullptr);

    // Forgets every record.
    void Clear();

    static constexpr uint64_t kMaxGapRecords = 7 * 86400;

private:
    RecordStore(std::string path, uint32_t recordSize, uint32_t interval)
        : path_(std::move(path)), recordSize_(recordSize), interval_(interval) {}
    // Put's work under the lock, with the file open for it.
    PutResult PutOpen(int fd, int64_t time, uint64_t slot, const uint8_t* record, const uint8_t* gap,
                      const StampFn& stamp);
    // Under the lock; the descriptor is open for one Put.
    bool WriteAt(int fd, uint64_t index, const uint8_t* records, uint64_t count);

    const std::string path_;
    const uint32_t recordSize_;
    const uint32_t interval_;

    mutable std::mutex mutex_;
    uint64_t count_ = 0;
    int64_t firstTime_ = 0;
};

// The slot time of `time` on a grid of `interval` seconds counted from 1970:
// the time rounded down to a whole multiple of the interval.
int64_t SlotTime(int64_t time, uint32_t interval);

}  // namespace plotparse
