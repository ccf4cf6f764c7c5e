#pragma once
// An open history file: its head and metadata checked and in memory, its
// records read by offset on demand. Records are read with pread into a small
// cache, never through a mapping, so a file that another program shortens
// while it is open gives failed reads, not a crash.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "history_format.h"
#include "record_source.h"

namespace plotparse {

class HistoryReader final : public RecordSource {
public:
    // The file, or null with the reason in *error and, when the system refused
    // to open or read it, its error number in *systemError (else 0). Only a
    // regular file is opened: a FIFO would hold the open until some writer
    // came, a device may act on being opened.
    static std::unique_ptr<HistoryReader> Open(const std::string& path, HistoryError* error,
                                               int* systemError = nullptr);
    ~HistoryReader() override;
    HistoryReader(const HistoryReader&) = delete;
    HistoryReader& operator=(const HistoryReader&) = delete;

    const HistoryMeta& Meta() const { return meta_; }

    uint64_t Count() const override { return meta_.recordCount; }
    int64_t FirstTime() const override { return meta_.firstTime; }
    uint32_t Interval() const override { return meta_.recordInterval; }
    uint32_t RecordSize() const override { return meta_.recordSize; }
    bool ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const override;

    // Up to `length` bytes of the records from byte `offset` of the records;
    // the number copied (short or 0 past their end).
    int ReadRecordBytes(uint64_t offset, uint32_t length, uint8_t* out) const;

private:
    HistoryReader(int fd, HistoryMeta meta, uint64_t recordsOffset)
        : fd_(fd), meta_(std::move(meta)), recordsOffset_(recordsOffset) {}

    int fd_;
    HistoryMeta meta_;
    uint64_t recordsOffset_;

    // The records last read in a block, so that a view reading record after
    // record, channel after channel, needs one read per block.
    mutable std::mutex cacheMutex_;
    mutable std::vector<uint8_t> cache_;
    mutable uint64_t cacheFirst_ = 0;
    mutable uint64_t cacheCount_ = 0;
};

}  // namespace plotparse
