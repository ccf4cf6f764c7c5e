/*
 * Keeps records end to end in one byte vector and copies ranges out by index.
 */
#include "memory_records.h"

namespace plotparse_test {

void MemoryRecords::AddPattern(uint8_t seed) {
    std::vector<uint8_t> record(size_);
    for (uint32_t i = 0; i < size_; ++i) record[i] = static_cast<uint8_t>(seed + i);
    Add(record);
}

void MemoryRecords::Add(const std::vector<uint8_t>& record) {
    bytes_.insert(bytes_.end(), record.begin(), record.end());
}

bool MemoryRecords::ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const {
    // Subtracting avoids a sum that could wrap: of 5 records, 2 from index 4 fail, as 2 > 1.
    if (first > Count() || count > Count() - first) return false;
    std::memcpy(out, bytes_.data() + first * size_, count * size_);
    return true;
}

}  // namespace plotparse_test
