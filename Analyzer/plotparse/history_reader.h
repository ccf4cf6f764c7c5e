#pragma once
// An open history file: its head and metadata checked and in memory, its
// records read by offset on demand. Records are read with pread into a small
// cache, never through a mapping, so a file that another program shortens
// while it is open gives failed reads, not a crash. The cache holds short
// lines of records from all over the file: a curve over a whole file reads a
// few records at the ends of every pixel column, channel after channel, and
// each channel finds them where the first one read them.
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
    HistoryReader(int fd, HistoryMeta meta, uint64_t recordsOffset);

    int fd_;
    HistoryMeta meta_;
    uint64_t recordsOffset_;

    // Copies records [first, first + count) of one cache line to out, reading
    // the line first when the cache does not hold it.
    bool CopyFromLine(uint64_t line, uint64_t first, uint64_t count, uint8_t* out) const;

    // Lines of lineRecords_ records, line k holding records from
    // k * lineRecords_, in the slot k modulo the slots; a slot's tag is the
    // line it holds, with its records (the file's last line may be short).
    struct Slot {
        uint64_t line = 0;
        uint64_t records = 0;  // 0: empty
    };
    uint64_t lineRecords_ = 1;
    mutable std::mutex cacheMutex_;
    mutable std::vector<uint8_t> cache_;  // made at the first read through it
    mutable std::vector<Slot> slots_;
};

}  // namespace plotparse
