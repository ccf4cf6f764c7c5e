/*
 * Keeps a file equal to a growing record source by appending, and falls back to a whole write
 * whenever the file on disk may differ from what is remembered of it. Update decides between the
 * two: OpenWrittenFile checks that the file is still the same one, then the metadata is encoded
 * again and compared byte for byte. Both paths leave encoded_ and count_ describing the head on
 * disk, and the next update relies on that.
 */
#include "growing_history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "file_io.h"
#include "history_writer.h"
#include "platform/open_files.h"

namespace plotparse {
namespace {

constexpr uint64_t kCopyBytes = 1 << 20;

// Closes the descriptor on every way out, keeping errno.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ < 0) return;
        const int error = errno;
        ::close(fd_);
        errno = error;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// fdatasync also flushes a changed file size, which appended records need to be readable after a
// crash.
bool FlushData(int fd) {
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

// The empty path_ alone forces the next whole write; device, inode and record size may stay stale
// because Update compares the path first.
void GrowingHistoryFile::Forget() {
    path_.clear();
    encoded_.clear();
    count_ = 0;
    wholeCount_ = 0;
    growing_ = false;
}

bool GrowingHistoryFile::Update(const std::string& path, const MetaForCount& metaFor, const RecordSource& records,
                                uint64_t count) {
    lastBytes_ = 0;
    lastAppended_ = false;
    // The empty path is tested by itself because it would equal the path_ of an object that has
    // written nothing.
    if (path.empty() || path != path_ || count < count_ || records.RecordSize() != recordSize_) {
        return WriteWhole(path, metaFor, records, count);
    }
    const Descriptor file(OpenWrittenFile(path));
    if (file.get() < 0) return WriteWhole(path, metaFor, records, count);
    // An append keeps the metadata on disk: only when it would be written the
    // same again.
    HistoryMeta meta = metaFor(wholeCount_);
    // The metadata is asked for at the last whole write's count, then given the two head fields
    // that appends change. Whole at 100 records and since grown to 160: metaFor(100) with count
    // 160 and the flag encodes to the same bytes unless something else changed.
    meta.recordCount = count_;
    meta.growing = growing_;
    if (EncodeHistoryMeta(meta) != encoded_) return WriteWhole(path, metaFor, records, count);
    // Tested only after the comparison, so a changed label is written even when no record came.
    if (count == count_) return true;
    if (!Append(file.get(), records, count)) return false;
    lastAppended_ = true;
    return true;
}

bool GrowingHistoryFile::WriteWhole(const std::string& path, const MetaForCount& metaFor, const RecordSource& records,
                                    uint64_t count) {
    // Forgetting first means that a failed write leaves no path to append to.
    Forget();
    HistoryMeta meta = metaFor(count);
    if (count > 0 && meta.recordSize != records.RecordSize()) {
        errno = EINVAL;
        return false;
    }
    meta.recordCount = count;
    std::vector<uint8_t> encoded = EncodeHistoryMeta(meta);
    if (!WriteEncodedHistoryFile(path, encoded, &records, 0, count)) return false;
    lastBytes_ = encoded.size() + count * records.RecordSize();
    struct stat written {};
    // A file it cannot find again is written whole next time too.
    if (::stat(path.c_str(), &written) != 0) return true;
    path_ = path;
    device_ = written.st_dev;
    inode_ = written.st_ino;
    encoded_ = std::move(encoded);
    count_ = count;
    wholeCount_ = count;
    recordSize_ = records.RecordSize();
    return true;
}

int GrowingHistoryFile::OpenWrittenFile(const std::string& path) const {
    const int fd = platform::OpenDataFile(path, O_RDWR | O_NOFOLLOW);
    if (fd < 0) return -1;
    struct stat status {};
    // More bytes than this are accepted, since an unfinished append may have left some behind the
    // counted records.
    const uint64_t holds = encoded_.size() + count_ * recordSize_;
    uint8_t head[kHeadSize];
    const bool same = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_dev == device_ &&
                      status.st_ino == inode_ && static_cast<uint64_t>(status.st_size) >= holds &&
                      ReadFullyAt(fd, 0, head, kHeadSize) && std::memcmp(head, encoded_.data(), kHeadSize) == 0;
    if (same) return fd;
    ::close(fd);
    return -1;
}

bool GrowingHistoryFile::WriteHead(int fd, uint64_t count) {
    // Works on a copy: encoded_ and count_ follow only once the write succeeded, so they never run
    // ahead of the file.
    std::vector<uint8_t> head(encoded_.begin(), encoded_.begin() + kHeadSize);
    SetGrowingHead(head.data(), count);
    if (!WriteFullyAt(fd, 0, head.data(), kHeadSize)) return false;
    lastBytes_ += kHeadSize;
    std::copy(head.begin(), head.end(), encoded_.begin());
    growing_ = true;
    count_ = count;
    return true;
}

bool GrowingHistoryFile::Append(int fd, const RecordSource& records, uint64_t count) {
    // Nothing lies behind the counted records before the head says it may.
    if (!growing_ && !(WriteHead(fd, count_) && FlushData(fd))) return false;
    const uint32_t size = recordSize_;
    const uint64_t offset = encoded_.size();
    // Records of 200 bytes go 5242 to a block; a record larger than kCopyBytes still goes singly.
    // Starting at count_ overwrites whatever an unfinished append left there.
    const uint64_t perBlock = std::max<uint64_t>(1, kCopyBytes / size);
    std::vector<uint8_t> block(static_cast<size_t>(std::min(count - count_, perBlock) * size));
    for (uint64_t index = count_; index < count;) {
        const uint64_t n = std::min(perBlock, count - index);
        const size_t bytes = static_cast<size_t>(n * size);
        // Cleared so that a source failing without setting errno is reported as EIO, not with a
        // stale error.
        errno = 0;
        if (!records.ReadRecords(index, n, block.data())) {
            if (errno == 0) errno = EIO;
            return false;
        }
        if (!WriteFullyAt(fd, offset + index * size, block.data(), bytes)) {
            if (errno == 0) errno = ENOSPC;  // a write that wrote nothing
            return false;
        }
        lastBytes_ += bytes;
        index += n;
    }
    // The records are on disk before the head counts them.
    return FlushData(fd) && WriteHead(fd, count);
}

}  // namespace plotparse
