#pragma once
// Records held in memory, for writing history files in tests.
#include <cstdint>
#include <cstring>
#include <vector>

#include "record_source.h"

namespace plotparse_test {

class MemoryRecords final : public plotparse::RecordSource {
public:
    MemoryRecords(uint32_t recordSize, uint32_t interval, int64_t firstTime)
        : size_(recordSize), interval_(interval), first_(firstTime) {}

    // Appends a record whose byte i is (seed + i) & 0xFF.
    void AddPattern(uint8_t seed);
    void Add(const std::vector<uint8_t>& record);

    uint64_t Count() const override { return bytes_.size() / size_; }
    int64_t FirstTime() const override { return first_; }
    uint32_t Interval() const override { return interval_; }
    uint32_t RecordSize() const override { return size_; }
    bool ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    uint32_t size_;
    uint32_t interval_;
    int64_t first_;
    std::vector<uint8_t> bytes_;
};

}  // namespace plotparse_test
