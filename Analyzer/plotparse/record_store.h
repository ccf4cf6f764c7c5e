#pragma once
// The records of a live acquisition or an upload, kept in a temporary file on
// the record grid: the first slot reached fixes the grid, each later record
// goes to the slot of its time, and slots that no record reached hold breaks
// (kNoRecordByte), or what the caller records for a break, never a copy of
// another record.
//
// A slot is reached by a record or by a poll that brought none (the
// instrument did not answer). Slots reached that hold no record in the file
// (a silence, or a write the system refused: a full disk, no descriptor left,
// the folder gone) are kept as pending breaks: they are read as breaks at
// once, so every reader and every save covers the whole acquisition, and they
// are written into the file with the first record whose write works. Only the
// latest slot reached stays open while the acquisition goes on (a poll later
// in the same slot may still bring its record); the end of the acquisition
// closes it. The consumer thread of a port stores while the user interface
// reads, so every operation takes the store's lock.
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
#include <vector>

#include "record_source.h"

namespace plotparse {

class RecordStore final : public RecordSource {
public:
    // Gives a record the time of its slot (models that keep the time in the
    // record).
    using StampFn = std::function<void(uint8_t* record, int64_t time)>;

    // A new, empty store in a file created (or emptied) at `path`; null (errno
    // telling why, and no file left behind) when the file cannot be made or
    // the sizes make no sense. Records that stand for a break are stamped
    // with `stamp`. The file is removed with the store.
    static std::unique_ptr<RecordStore> Create(const std::string& path, uint32_t recordSize, uint32_t interval,
                                               StampFn stamp = {});
    ~RecordStore() override;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // The slots from the first one reached to the latest closed one: records
    // and breaks.
    uint64_t Count() const override;
    int64_t FirstTime() const override;
    uint32_t Interval() const override { return interval_; }
    uint32_t RecordSize() const override { return recordSize_; }
    // Breaks not yet written are read as they will be written.
    bool ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const override;

    enum class PutResult {
        kStored,
        kSlotTaken,   // the slot is closed already (the first record of a slot stays)
        kRefused,     // off the grid, before the first slot, or too far ahead
        kNotWritten,  // the system refused the write; *error tells why
    };
    // Stores `record` in the slot of `time`, which must lie on the grid (the
    // first slot's time + k x interval), together with the pending breaks
    // before it. Slots skipped since the latest slot reached are breaks: all
    // kNoRecordByte, or, when `gap` is given (what the instrument's break
    // setting records), a copy of it stamped with each slot's own time. A skip
    // of more than kMaxGapRecords is refused (a clock that jumped ahead would
    // fill the disk). On kNotWritten the skipped slots and the record's own
    // become pending breaks.
    PutResult Put(int64_t time, const uint8_t* record, const uint8_t* gap, int* error = nullptr);

    // A poll at `time` that brought no record: its slot and those skipped
    // since the latest one reached become pending breaks, each holding `gap`
    // stamped with its time (null: plain breaks). kStored when they did (or
    // the slot was reached already), else kSlotTaken or kRefused as for Put.
    PutResult Reach(int64_t time, const uint8_t* gap);

    // The acquisition ended at `time`: the latest slot reached is closed, and
    // when the latest slots are pending breaks (the instrument silent, or its
    // records refused, until the end), they reach on to the slot of `time`.
    void End(int64_t time);

    // Records written into the file; the slots after them up to Count() are
    // pending breaks.
    uint64_t Written() const;
    // Slots whose record was measured but refused by the system (a write
    // that failed and was not made good by a later record of the slot):
    // breaks that stand for values.
    uint64_t Refused() const;

    // Forgets every record.
    void Clear();

    static constexpr uint64_t kMaxGapRecords = 7 * 86400;
    static constexpr uint64_t kNoSlot = ~uint64_t{0};

private:
    // Slots [from, end) hold `filler` (empty: plain breaks).
    struct Pending {
        uint64_t from;
        uint64_t end;
        std::vector<uint8_t> filler;
    };

    RecordStore(std::string path, uint32_t recordSize, uint32_t interval, StampFn stamp)
        : path_(std::move(path)), recordSize_(recordSize), interval_(interval), stamp_(std::move(stamp)) {}
    // Under the lock: the slot of `time` on the grid (slot 0 before the
    // first slot reached); false when it is off the grid or before it.
    bool SlotOf(int64_t time, uint64_t* slot) const;
    // Under the lock: the slot of `time` when a record or a break may take
    // it (kStored, the grid fixed by the first), else why not.
    PutResult TakeSlot(int64_t time, uint64_t* slot);
    uint64_t ReachedLocked() const;
    uint64_t CountLocked() const;
    // Under the lock: `count` slots from `first` as pending breaks.
    void AddPending(uint64_t first, uint64_t count, const uint8_t* filler);
    // Under the lock: the records of slots [first, first + count), all pending.
    void FillPending(uint64_t first, uint64_t count, uint8_t* out) const;
    // Under the lock: `count` copies of `filler` (plain breaks when empty)
    // for the slots from `first`.
    void FillSlots(uint64_t first, uint64_t count, const std::vector<uint8_t>& filler, uint8_t* out) const;
    // Under the lock, with the file open for one Put.
    bool WriteAt(int fd, uint64_t index, const uint8_t* records, uint64_t count);
    bool WriteBreaks(int fd, uint64_t first, uint64_t end, const std::vector<uint8_t>& filler);

    const std::string path_;
    const uint32_t recordSize_;
    const uint32_t interval_;
    const StampFn stamp_;

    mutable std::mutex mutex_;
    bool started_ = false;  // a slot was reached: firstTime_ fixes the grid
    int64_t firstTime_ = 0;
    uint64_t written_ = 0;          // slots [0, written_) are in the file
    std::vector<Pending> pending_;  // the slots after them reached so far, in order
    bool ended_ = false;
    uint64_t refused_ = 0;
    uint64_t lastRefused_ = kNoSlot;  // the latest slot refused, while it may still be made good
};

// The slot time of `time` on a grid of `interval` seconds counted from 1970:
// the time rounded down to a whole multiple of the interval.
int64_t SlotTime(int64_t time, uint32_t interval);

}  // namespace plotparse
