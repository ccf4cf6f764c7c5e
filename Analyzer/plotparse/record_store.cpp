#include "record_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "file_io.h"
#include "history_format.h"

namespace plotparse {

int64_t SlotTime(int64_t time, uint32_t interval) {
    const int64_t step = interval == 0 ? 1 : interval;
    const int64_t rest = time % step;
    return time - (rest < 0 ? rest + step : rest);
}

std::unique_ptr<RecordStore> RecordStore::Create(const std::string& path, uint32_t recordSize, uint32_t interval) {
    if (path.empty() || recordSize == 0 || recordSize > kMaxRecordSize || interval == 0) return nullptr;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    return std::unique_ptr<RecordStore>(new RecordStore(fd, path, recordSize, interval));
}

RecordStore::~RecordStore() {
    ::close(fd_);
    ::unlink(path_.c_str());
}

uint64_t RecordStore::Count() const {
    const std::lock_guard lock(mutex_);
    return count_;
}

int64_t RecordStore::FirstTime() const {
    const std::lock_guard lock(mutex_);
    return firstTime_;
}

bool RecordStore::ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const {
    {
        const std::lock_guard lock(mutex_);
        if (first > count_ || count > count_ - first) return false;
    }
    // Stored records never change, so they are read without holding the lock.
    return ReadFullyAt(fd_, first * recordSize_, out, static_cast<size_t>(count * recordSize_));
}

bool RecordStore::WriteAt(uint64_t index, const uint8_t* records, uint64_t count) {
    errno = 0;
    if (WriteFullyAt(fd_, index * recordSize_, records, static_cast<size_t>(count * recordSize_))) return true;
    if (errno == 0) errno = ENOSPC;  // a write that wrote nothing
    return false;
}

RecordStore::PutResult RecordStore::Put(int64_t time, const uint8_t* record, const uint8_t* gap, const StampFn& stamp,
                                        int* error) {
    const std::lock_guard lock(mutex_);
    const auto notWritten = [error] {
        if (error != nullptr) *error = errno;
        return PutResult::kNotWritten;
    };
    if (count_ == 0) {
        if (!WriteAt(0, record, 1)) return notWritten();
        firstTime_ = time;
        count_ = 1;
        return PutResult::kStored;
    }
    if (time < firstTime_ || (time - firstTime_) % interval_ != 0) return PutResult::kRefused;
    const auto slot = static_cast<uint64_t>((time - firstTime_) / interval_);
    if (slot < count_) return PutResult::kSlotTaken;
    const uint64_t skipped = slot - count_;
    if (skipped > kMaxGapRecords) return PutResult::kRefused;

    // The skipped slots and the new record, written in blocks.
    constexpr uint64_t kBlockRecords = 256;
    std::vector<uint8_t> block;
    for (uint64_t index = count_; index < slot;) {
        const uint64_t n = std::min(kBlockRecords, slot - index);
        block.assign(static_cast<size_t>(n * recordSize_), kNoRecordByte);
        for (uint64_t k = 0; gap != nullptr && k < n; ++k) {
            uint8_t* filler = block.data() + k * recordSize_;
            std::copy(gap, gap + recordSize_, filler);
            if (stamp) stamp(filler, firstTime_ + static_cast<int64_t>((index + k) * interval_));
        }
        if (!WriteAt(index, block.data(), n)) return notWritten();
        index += n;
    }
    if (!WriteAt(slot, record, 1)) return notWritten();
    count_ = slot + 1;
    return PutResult::kStored;
}

void RecordStore::Clear() {
    const std::lock_guard lock(mutex_);
    count_ = 0;
    firstTime_ = 0;
    if (::ftruncate(fd_, 0) != 0) {
        // The records are forgotten either way; the file only keeps its length.
    }
}

}  // namespace plotparse
