#include "record_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "file_io.h"
#include "history_format.h"
#include "platform/open_files.h"

namespace plotparse {

int64_t SlotTime(int64_t time, uint32_t interval) {
    const int64_t step = interval == 0 ? 1 : interval;
    const int64_t rest = time % step;
    return time - (rest < 0 ? rest + step : rest);
}

namespace {

// A store opens a descriptor for every record of every instrument: the last
// ones of the limit stay the program's (platform/open_files.h).
int OpenWithinReserve(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0 || platform::LeavesReserve(fd)) return fd;
    ::close(fd);
    errno = EMFILE;
    return -1;
}

}  // namespace

std::unique_ptr<RecordStore> RecordStore::Create(const std::string& path, uint32_t recordSize, uint32_t interval) {
    if (path.empty() || recordSize == 0 || recordSize > kMaxRecordSize || interval == 0) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = OpenWithinReserve(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return nullptr;
    ::close(fd);
    return std::unique_ptr<RecordStore>(new RecordStore(path, recordSize, interval));
}

RecordStore::~RecordStore() { ::unlink(path_.c_str()); }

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
    if (count == 0) return true;
    // Stored records never change, so they are read without holding the lock.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool read = ReadFullyAt(fd, first * recordSize_, out, static_cast<size_t>(count * recordSize_));
    ::close(fd);
    return read;
}

bool RecordStore::WriteAt(int fd, uint64_t index, const uint8_t* records, uint64_t count) {
    errno = 0;
    if (WriteFullyAt(fd, index * recordSize_, records, static_cast<size_t>(count * recordSize_))) return true;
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
    if (count_ > 0 && (time < firstTime_ || (time - firstTime_) % interval_ != 0)) return PutResult::kRefused;
    const uint64_t slot = count_ == 0 ? 0 : static_cast<uint64_t>((time - firstTime_) / interval_);
    if (count_ > 0 && slot < count_) return PutResult::kSlotTaken;
    if (count_ > 0 && slot - count_ > kMaxGapRecords) return PutResult::kRefused;
    const int fd = OpenWithinReserve(path_, O_WRONLY);
    if (fd < 0) return notWritten();
    const PutResult result = PutOpen(fd, time, slot, record, gap, stamp);
    const int why = errno;
    ::close(fd);
    errno = why;
    return result == PutResult::kNotWritten ? notWritten() : result;
}

RecordStore::PutResult RecordStore::PutOpen(int fd, int64_t time, uint64_t slot, const uint8_t* record,
                                            const uint8_t* gap, const StampFn& stamp) {
    if (count_ == 0) {
        if (!WriteAt(fd, 0, record, 1)) return PutResult::kNotWritten;
        firstTime_ = time;
        count_ = 1;
        return PutResult::kStored;
    }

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
        if (!WriteAt(fd, index, block.data(), n)) return PutResult::kNotWritten;
        index += n;
    }
    if (!WriteAt(fd, slot, record, 1)) return PutResult::kNotWritten;
    count_ = slot + 1;
    return PutResult::kStored;
}

void RecordStore::Clear() {
    const std::lock_guard lock(mutex_);
    count_ = 0;
    firstTime_ = 0;
    if (::truncate(path_.c_str(), 0) != 0) {
        // The records are forgotten either way; the file only keeps its length.
    }
}

}  // namespace plotparse
