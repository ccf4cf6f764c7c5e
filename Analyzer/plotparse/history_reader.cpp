/*
 * Opens a history file in stages and then serves its records by computed offset. Open checks the
 * kind of file, then the head, then the metadata, and each stage uses sizes the one before it
 * accepted. Short reads go through a cache of record lines guarded by a mutex, while longer reads
 * and ReadRecordBytes go straight to the descriptor. The reader owns that descriptor from a
 * successful Open until its destructor.
 */
#include "history_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "file_io.h"
#include "platform/open_files.h"

namespace plotparse {
namespace {

// A line is about a summary block of short records, and never less than one
// record; the lines together take about this much memory.
constexpr uint64_t kLineBytes = 512;
constexpr uint64_t kCacheBytes = 2 * 1024 * 1024;

}  // namespace

HistoryReader::HistoryReader(int fd, HistoryMeta meta, uint64_t recordsOffset)
    : fd_(fd), meta_(std::move(meta)), recordsOffset_(recordsOffset) {
    // Records of 48 bytes give 512 / 48 = 10 to a line. Records of 4096 bytes would give 0, which
    // is raised to 1 because ReadRecords divides by this number.
    lineRecords_ = std::max<uint64_t>(1, kLineBytes / std::max<uint32_t>(meta_.recordSize, 1));
}

std::unique_ptr<HistoryReader> HistoryReader::Open(const std::string& path, HistoryError* error, int* systemError) {
    HistoryError ignored;
    int ignoredNumber = 0;
    if (!error) error = &ignored;
    if (!systemError) systemError = &ignoredNumber;
    *error = HistoryError::kUnreadable;
    *systemError = 0;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        *systemError = errno;
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = HistoryError::kNotAFile;
        return nullptr;
    }
    // Should the name lead elsewhere by now, the open still returns at once.
    const int fd = platform::OpenDataFile(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        *systemError = errno;
        return nullptr;
    }
    // Closes the descriptor on each refusal before the reader exists; from the constructor on, the
    // destructor does it. Refusals over content leave the system error at 0.
    auto fail = [&](HistoryError why, int number = 0) {
        ::close(fd);
        *error = why;
        *systemError = number;
        return nullptr;
    };
    // Asked again of the descriptor, since the name may have changed hands after the first stat.
    // The size used below thus belongs to the file that is read.
    if (::fstat(fd, &status) != 0) return fail(HistoryError::kUnreadable, errno);
    if (!S_ISREG(status.st_mode)) return fail(HistoryError::kNotAFile);
    const auto fileSize = static_cast<uint64_t>(status.st_size);

    uint8_t headBytes[kHeadSize] = {};
    const ssize_t got = ::pread(fd, headBytes, sizeof headBytes, 0);
    if (got < 0) return fail(HistoryError::kUnreadable, errno);
    HistoryHead head;
    HistoryError why = DecodeHistoryHead(headBytes, static_cast<size_t>(got), fileSize, &head);
    if (why != HistoryError::kNone) return fail(why);

    std::vector<uint8_t> metadata(head.recordsOffset - kHeadSize);
    if (::pread(fd, metadata.data(), metadata.size(), kHeadSize) != static_cast<ssize_t>(metadata.size())) {
        return fail(HistoryError::kTruncated);
    }
    why = DecodeHistoryMetadata(metadata.data(), metadata.size(), &head);
    if (why != HistoryError::kNone) return fail(why);
    *error = HistoryError::kNone;
    return std::unique_ptr<HistoryReader>(new HistoryReader(fd, std::move(head.meta), head.recordsOffset));
}

HistoryReader::~HistoryReader() { ::close(fd_); }

bool HistoryReader::ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const {
    const uint64_t total = meta_.recordCount;
    // Compared by subtraction because first + count could wrap. With 100 records, first 98 and
    // count 3 fail, as 3 > 2.
    if (first > total || count > total - first) return false;
    if (count == 0) return true;
    const uint32_t size = meta_.recordSize;
    // Reads of more than a line (a column, saving, splicing) go straight to
    // the file.
    if (count > lineRecords_) return ReadFullyAt(fd_, recordsOffset_ + first * size, out, count * size);

    const std::lock_guard lock(cacheMutex_);
    const uint64_t line = first / lineRecords_;
    const uint64_t inFirst = std::min(count, (line + 1) * lineRecords_ - first);
    if (!CopyFromLine(line, first, inFirst, out)) return false;
    return inFirst == count || CopyFromLine(line + 1, first + inFirst, count - inFirst, out + inFirst * size);
}

// The caller holds cacheMutex_ and keeps the range inside the one line.
bool HistoryReader::CopyFromLine(uint64_t line, uint64_t first, uint64_t count, uint8_t* out) const {
    const uint32_t size = meta_.recordSize;
    const uint64_t lineBytes = lineRecords_ * size;
    if (cache_.empty()) {
        slots_.assign(std::max<uint64_t>(64, kCacheBytes / lineBytes), Slot{});
        cache_.assign(slots_.size() * lineBytes, 0);
    }
    const uint64_t index = line % slots_.size();
    Slot& slot = slots_[index];
    uint8_t* bytes = cache_.data() + index * lineBytes;
    if (slot.records == 0 || slot.line != line) {
        const uint64_t start = line * lineRecords_;
        const uint64_t records = std::min(lineRecords_, meta_.recordCount - start);
        // Emptied before the read, which may overwrite part of the old line and then fail; the old
        // tag would then vouch for mixed bytes.
        slot.records = 0;
        if (!ReadFullyAt(fd_, recordsOffset_ + start * size, bytes, records * size)) return false;
        slot.line = line;
        slot.records = records;
    }
    std::memcpy(out, bytes + (first - line * lineRecords_) * size, count * size);
    return true;
}

// Clips at the end of the records: of 1000 bytes, offset 990 and length 32 give 10. A failed read
// returns 0 as well.
int HistoryReader::ReadRecordBytes(uint64_t offset, uint32_t length, uint8_t* out) const {
    const uint64_t total = meta_.recordCount * meta_.recordSize;
    if (offset >= total) return 0;
    const auto bytes = static_cast<size_t>(std::min<uint64_t>(length, total - offset));
    return ReadFullyAt(fd_, recordsOffset_ + offset, out, bytes) ? static_cast<int>(bytes) : 0;
}

}  // namespace plotparse
