/*
 * Keeps the slots in two parts: those below written_ are in the file, and pending_ describes the
 * ones after them up to the latest slot reached. Put and Reach both pass through TakeSlot, which
 * fixes the grid and turns away closed or distant slots. Put then moves written_ forward and
 * empties pending_, or, when the write fails, adds to pending_. Reading and writing fill breaks
 * through the same FillSlots, so a break reads alike before and after it reaches the file.
 */
#include "record_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "file_io.h"
#include "history_format.h"
#include "platform/open_files.h"

namespace plotparse {

int64_t SlotTime(int64_t time, uint32_t interval) {
    const int64_t step = interval == 0 ? 1 : interval;
    const int64_t rest = time % step;
    // The remainder takes the sign of the time, so a negative one is raised by a step to round
    // down: -5 on a step of 10 leaves -5, then 5, and gives -10.
    return time - (rest < 0 ? rest + step : rest);
}

namespace {

// Breaks are written in blocks of this many records.
constexpr uint64_t kBlockRecords = 256;

// A store opens a descriptor for every record of every instrument: the last
// ones of the limit stay the program's (platform/open_files.h).
int OpenWithinReserve(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0 || platform::LeavesReserve(fd)) return fd;
    ::close(fd);
    // Set after the close, which may change errno itself; Create looks for this value.
    errno = EMFILE;
    return -1;
}

}  // namespace

std::unique_ptr<RecordStore> RecordStore::Create(const std::string& path, uint32_t recordSize, uint32_t interval,
                                                 StampFn stamp) {
    if (path.empty() || recordSize == 0 || recordSize > kMaxRecordSize || interval == 0) {
        errno = EINVAL;
        return nullptr;
    }
    // Put opens the file without O_CREAT, so it must exist from here on.
    const int fd = OpenWithinReserve(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) {
        // Refused for the reserve, the file was made all the same: no store
        // leaves its file behind.
        const int why = errno;
        if (why == EMFILE) ::unlink(path.c_str());
        errno = why;
        return nullptr;
    }
    ::close(fd);
    return std::unique_ptr<RecordStore>(new RecordStore(path, recordSize, interval, std::move(stamp)));
}

RecordStore::~RecordStore() { ::unlink(path_.c_str()); }

uint64_t RecordStore::ReachedLocked() const { return pending_.empty() ? written_ : pending_.back().end; }

// With written_ at 5 and a pending run [5, 8), the count is 7 until End and 8 after it. A written
// slot counts at once.
uint64_t RecordStore::CountLocked() const {
    const uint64_t reached = ReachedLocked();
    // The latest slot reached stays open while a record may still come.
    return pending_.empty() || ended_ ? reached : reached - 1;
}

uint64_t RecordStore::Count() const {
    const std::lock_guard lock(mutex_);
    return CountLocked();
}

uint64_t RecordStore::Written() const {
    const std::lock_guard lock(mutex_);
    return written_;
}

uint64_t RecordStore::Refused() const {
    const std::lock_guard lock(mutex_);
    return refused_;
}

int64_t RecordStore::FirstTime() const {
    const std::lock_guard lock(mutex_);
    return firstTime_;
}

RecordStore::PutResult RecordStore::TakeSlot(int64_t time, uint64_t* slot) {
    if (ended_ || !SlotOf(time, slot)) return PutResult::kRefused;
    if (*slot < CountLocked()) return PutResult::kSlotTaken;
    // The slot is at least CountLocked() here, which is never below written_, so the subtraction
    // cannot wrap.
    if (*slot - written_ > kMaxGapRecords) return PutResult::kRefused;
    // The grid is fixed before the write is tried: a first record that the system refuses still
    // holds slot 0, as a break.
    if (!started_) {
        started_ = true;
        firstTime_ = time;
    }
    return PutResult::kStored;
}

bool RecordStore::SlotOf(int64_t time, uint64_t* slot) const {
    if (!started_) {
        *slot = 0;
        return true;
    }
    // On a grid from 100 by 10, time 130 is slot 3 and 135 is off the grid. The test against
    // firstTime_ also keeps the cast below from a negative number.
    if (time < firstTime_ || (time - firstTime_) % interval_ != 0) return false;
    *slot = static_cast<uint64_t>((time - firstTime_) / interval_);
    return true;
}

void RecordStore::FillSlots(uint64_t first, uint64_t count, const std::vector<uint8_t>& filler, uint8_t* out) const {
    if (filler.empty()) {
        std::memset(out, kNoRecordByte, static_cast<size_t>(count * recordSize_));
        return;
    }
    for (uint64_t k = 0; k < count; ++k) {
        uint8_t* record = out + k * recordSize_;
        std::copy(filler.begin(), filler.end(), record);
        // Stamped after the copy, so that each slot's own time replaces what the filler held
        // there.
        if (stamp_) stamp_(record, firstTime_ + static_cast<int64_t>((first + k) * interval_));
    }
}

void RecordStore::FillPending(uint64_t first, uint64_t count, uint8_t* out) const {
    const uint64_t end = first + count;
    for (const Pending& pending : pending_) {
        // Each run is cut to the slots asked for. For slots 6 to 9 and the runs [5, 8) and [8,
        // 12), the first fills two records at the start of out, the second the two after them.
        const uint64_t from = std::max(first, pending.from);
        const uint64_t to = std::min(end, pending.end);
        if (from < to) FillSlots(from, to - from, pending.filler, out + (from - first) * recordSize_);
    }
}

void RecordStore::AddPending(uint64_t first, uint64_t count, const uint8_t* filler) {
    if (count == 0) return;
    std::vector<uint8_t> bytes;
    if (filler != nullptr) bytes.assign(filler, filler + recordSize_);
    // A run with the same filler just grows, so a long silence takes one entry. Callers add at the
    // end of the last run, which keeps pending_ in order and without holes.
    if (!pending_.empty() && pending_.back().end == first && pending_.back().filler == bytes) {
        pending_.back().end += count;
        return;
    }
    pending_.push_back({first, first + count, std::move(bytes)});
}

bool RecordStore::ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const {
    uint64_t fromFile = 0;
    {
        const std::lock_guard lock(mutex_);
        const uint64_t total = CountLocked();
        // Compared by subtraction, because first + count could overflow.
        if (first > total || count > total - first) return false;
        if (count == 0) return true;
        // With written_ at 5, four records from slot 3 are two from the file and two from the
        // pending breaks.
        fromFile = first < written_ ? std::min(count, written_ - first) : 0;
        // The breaks not written yet, as they will be written.
        if (fromFile < count) FillPending(first + fromFile, count - fromFile, out + fromFile * recordSize_);
    }
    if (fromFile == 0) return true;
    // Written records never change, so they are read without holding the lock.
    const int fd = platform::OpenDataFile(path_, O_RDONLY);
    if (fd < 0) return false;
    const bool read = ReadFullyAt(fd, first * recordSize_, out, static_cast<size_t>(fromFile * recordSize_));
    const int why = errno;
    ::close(fd);
    errno = why;
    return read;
}

bool RecordStore::WriteAt(int fd, uint64_t index, const uint8_t* records, uint64_t count) {
    // Cleared so that a zero after a failure is not mistaken for an earlier call's error.
    errno = 0;
    if (WriteFullyAt(fd, index * recordSize_, records, static_cast<size_t>(count * recordSize_))) return true;
    if (errno == 0) errno = ENOSPC;  // a write that wrote nothing
    return false;
}

bool RecordStore::WriteBreaks(int fd, uint64_t first, uint64_t end, const std::vector<uint8_t>& filler) {
    std::vector<uint8_t> block;
    for (uint64_t index = first; index < end;) {
        // Bounds the memory a long gap takes: 600 slots are written as 256, 256 and 88.
        const uint64_t n = std::min(kBlockRecords, end - index);
        block.resize(static_cast<size_t>(n * recordSize_));
        FillSlots(index, n, filler, block.data());
        if (!WriteAt(fd, index, block.data(), n)) return false;
        index += n;
    }
    return true;
}

RecordStore::PutResult RecordStore::Put(int64_t time, const uint8_t* record, const uint8_t* gap, int* error) {
    const std::lock_guard lock(mutex_);
    uint64_t slot = 0;
    if (const PutResult taken = TakeSlot(time, &slot); taken != PutResult::kStored) return taken;
    const uint64_t reached = ReachedLocked();
    std::vector<uint8_t> skipped;
    if (gap != nullptr) skipped.assign(gap, gap + recordSize_);

    // The pending breaks before the slot, the slots skipped since, the record.
    const int fd = OpenWithinReserve(path_, O_WRONLY);
    bool written = fd >= 0;
    for (const Pending& pending : pending_) {
        // The last run may already cover the record's slot; the cut leaves that slot to the
        // record.
        const uint64_t end = std::min(pending.end, slot);
        if (written && pending.from < end) written = WriteBreaks(fd, pending.from, end, pending.filler);
    }
    if (written && slot > reached) written = WriteBreaks(fd, reached, slot, skipped);
    if (written) written = WriteAt(fd, slot, record, 1);
    // Kept before the close can replace it.
    const int why = errno;
    if (fd >= 0) ::close(fd);
    if (written) {
        // Moved only once the breaks and the record are all in the file. After a failure partway
        // it stays, and the next Put writes the same slots again.
        written_ = slot + 1;
        pending_.clear();
        // A later poll of the slot made its refused record good.
        if (slot == lastRefused_) --refused_;
        lastRefused_ = kNoSlot;
        return PutResult::kStored;
    }
    if (error != nullptr) *error = why;
    // Several failed polls of one slot count as one refusal.
    if (slot != lastRefused_) ++refused_;
    lastRefused_ = slot;
    // A record measured but not written is a break, never a value.
    if (slot + 1 == reached) {
        // The slot is already the last of the last run. Alone there, it only loses its filler;
        // otherwise it is split off so that the earlier slots keep theirs: with a filler, [5, 8)
        // refused at slot 7 becomes [5, 7) and a plain [7, 8).
        Pending& open = pending_.back();
        if (open.end - open.from == 1) {
            open.filler.clear();
        } else {
            --open.end;
            AddPending(slot, 1, nullptr);
        }
    } else {
        // With five slots reached and a record refused at slot 8, slots 5 to 7 hold the gap and
        // slot 8 a plain break.
        AddPending(reached, slot - reached, gap);
        AddPending(slot, 1, nullptr);
    }
    errno = why;
    return PutResult::kNotWritten;
}

RecordStore::PutResult RecordStore::Reach(int64_t time, const uint8_t* gap) {
    const std::lock_guard lock(mutex_);
    uint64_t slot = 0;
    if (const PutResult taken = TakeSlot(time, &slot); taken != PutResult::kStored) return taken;
    const uint64_t reached = ReachedLocked();
    // Includes the polled slot: with five reached, a poll at slot 7 adds [5, 8). A slot reached
    // before keeps the filler it has.
    if (slot >= reached) AddPending(reached, slot + 1 - reached, gap);
    return PutResult::kStored;
}

void RecordStore::End(int64_t time) {
    const std::lock_guard lock(mutex_);
    if (ended_) return;
    ended_ = true;
    if (pending_.empty() || time < firstTime_) return;
    // The end need not lie on the grid: on one from 100 by 10, time 137 gives slot 3, and the last
    // run then ends at 4.
    const auto slot = static_cast<uint64_t>((time - firstTime_) / interval_);
    // What the latest slots held (a silence, records refused) lasted until the end.
    if (slot >= pending_.back().end && slot - written_ <= kMaxGapRecords) pending_.back().end = slot + 1;
}

void RecordStore::Clear() {
    const std::lock_guard lock(mutex_);
    // The next slot reached fixes a new grid, while the path, sizes and stamp stay.
    started_ = false;
    firstTime_ = 0;
    written_ = 0;
    pending_.clear();
    ended_ = false;
    refused_ = 0;
    lastRefused_ = kNoSlot;
    if (::truncate(path_.c_str(), 0) != 0) {
        // The records are forgotten either way; the file only keeps its length.
    }
}

}  // namespace plotparse
