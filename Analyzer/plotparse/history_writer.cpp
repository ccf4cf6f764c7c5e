/*
 * Streams an encoded head and its records into an AtomicFile and commits it as the last step, so
 * any earlier failure returns without a commit. WriteHistoryFile encodes the metadata and hands
 * over to WriteEncodedHistoryFile, which turns failures into an errno for the caller.
 */
#include "history_writer.h"

#include <algorithm>
#include <cerrno>

#include "platform/atomic_file.h"

namespace plotparse {
namespace {

constexpr size_t kCopyBytes = 1 << 20;

bool WriteThrough(platform::AtomicFile& out, const std::vector<uint8_t>& encoded, const RecordSource* records,
                  uint64_t first, uint64_t count) {
    if (!out.Write(encoded.data(), encoded.size())) return false;
    if (count > 0) {
        const uint32_t size = records->RecordSize();
        // Records of 48 bytes go 21845 to a block; a record larger than the block still goes one
        // at a time.
        const uint64_t perBlock = std::max<uint64_t>(1, kCopyBytes / size);
        std::vector<uint8_t> block(static_cast<size_t>(std::min(count, perBlock) * size));
        for (uint64_t done = 0; done < count;) {
            const uint64_t n = std::min(perBlock, count - done);
            if (!records->ReadRecords(first + done, n, block.data())) {
                // A source can refuse a range without a system call failing, which leaves errno at
                // the 0 set before writing.
                if (errno == 0) errno = EIO;
                return false;
            }
            if (!out.Write(block.data(), static_cast<size_t>(n * size))) return false;
            done += n;
        }
    }
    return out.Commit();
}

}  // namespace

bool WriteHistoryFile(const std::string& path, HistoryMeta meta, const RecordSource* records, uint64_t first,
                      uint64_t count) {
    if (!records) count = 0;
    if (count > 0 && records->RecordSize() != meta.recordSize) {
        errno = EINVAL;
        return false;
    }
    // Set before encoding, so the head states the count actually asked for; the caller's copy
    // stays unchanged.
    meta.recordCount = count;
    return WriteEncodedHistoryFile(path, EncodeHistoryMeta(meta), records, first, count);
}

bool WriteEncodedHistoryFile(const std::string& path, const std::vector<uint8_t>& encoded, const RecordSource* records,
                             uint64_t first, uint64_t count) {
    if (!records) count = 0;
    int error = 0;
    {
        platform::AtomicFile out(path);
        errno = 0;
        if (WriteThrough(out, encoded, records, first, count)) return true;
        // Taken inside the scope, because the destructor of the AtomicFile may change errno.
        error = out.Error() != 0 ? out.Error() : errno;
    }
    // The temporary is gone; the caller learns why the file is not there.
    errno = error != 0 ? error : EIO;
    return false;
}

}  // namespace plotparse
