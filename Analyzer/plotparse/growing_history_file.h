#pragma once
// A history file kept current with a record source that only grows (the store
// of a live acquisition), at a cost that does not grow with the file: the
// backup of every minute writes what came since the last one, not the whole
// acquisition again.
//
// The first update writes the file whole, through a temporary file renamed
// into place. Each later update to the same path appends the new records and
// then rewrites the head with their count, as long as the file is still the
// one written last (same file, same head) and everything but the records is
// as the metadata would be again. Otherwise (labels or display settings
// changed, the file was replaced or removed, the records shrank) it writes
// the file whole once more.
//
// The file is valid at every step. Before its first append the head gets the
// flag "growing" (bytes behind the counted records are an append that did
// not finish, and are not read) and is flushed to disk. An append then writes
// the records behind the counted ones, flushes them to disk, and only then
// writes the head with the new count: a crash before the head is written
// leaves the file with its old count and some bytes behind it, a crash after
// leaves it with the records the head counts already on disk. The head is 256
// bytes at the start of the file, written with one call; a head torn all the
// same fails its checksum and the file is refused, never misread.
//
// The module header and the configuration block of such a file keep the span
// of its last whole write (they belong to the metadata, which an append does
// not rewrite); readers take the span from the head's count.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "history_format.h"
#include "record_source.h"

namespace plotparse {

class GrowingHistoryFile {
public:
    // The head and metadata for the first `count` records.
    using MetaForCount = std::function<HistoryMeta(uint64_t count)>;

    // Brings the file at `path` to records [0, count) of `records`. True when
    // it holds them; on failure errno tells why, and the file is still valid
    // with what it held before.
    bool Update(const std::string& path, const MetaForCount& metaFor, const RecordSource& records, uint64_t count);

    // The next update writes whole.
    void Forget();

    // What the last update wrote: bytes handed to the system, and whether it
    // appended (false: it wrote the file whole, or had nothing to write).
    uint64_t LastBytesWritten() const { return lastBytes_; }
    bool LastAppended() const { return lastAppended_; }

private:
    bool WriteWhole(const std::string& path, const MetaForCount& metaFor, const RecordSource& records, uint64_t count);
    // The file's descriptor when it is still the one written last; -1 otherwise.
    int OpenWrittenFile(const std::string& path) const;
    bool Append(int fd, const RecordSource& records, uint64_t count);
    // Writes the head of a growing file of `count` records.
    bool WriteHead(int fd, uint64_t count);

    std::string path_;  // empty: nothing written yet
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::vector<uint8_t> encoded_;  // the head and metadata as they are in the file
    uint64_t count_ = 0;            // the records the head counts
    uint64_t wholeCount_ = 0;       // those of the last whole write, which the metadata describes
    bool growing_ = false;          // the head carries the flag
    uint32_t recordSize_ = 0;
    uint64_t lastBytes_ = 0;
    bool lastAppended_ = false;
};

}  // namespace plotparse
