/*
 * Fills in the bytes of a block that follow from its other bytes, just before the block is
 * written. DeriveBeforeWrite picks the step by the block row's kind: in-use flags for display
 * groups, a checksum per record, or nothing. The block is changed in place.
 */
#include "derived_bytes.h"

#include <algorithm>
#include <numeric>

#include "platform/byte_order.h"

namespace tseries {
namespace {

constexpr std::size_t kChecksumBytes = 4;

void StampChecksums(int records, std::span<uint8_t> block, uint32_t addend) {
    // A record count of 0 is taken as 1, which avoids a division by zero. Each record must hold at
    // least the four checksum bytes.
    const std::size_t recordBytes = block.size() / static_cast<std::size_t>(std::max(records, 1));
    for (std::size_t at = 0; at + recordBytes <= block.size(); at += recordBytes) {
        const std::span<uint8_t> record = block.subspan(at, recordBytes);
        const std::size_t summed = recordBytes - kChecksumBytes;
        // The sum covers the record without its last four bytes, which receive it low byte first.
        // Bytes 1, 2, 3 with an addend of 10 give 16, stored as 10 00 00 00 in hexadecimal.
        platform::StoreLe<uint32_t>(record.data() + summed, ComputeBlockChecksum(record.first(summed), addend));
    }
}

}  // namespace

void MarkDisplayGroups(const DisplayGroups& groups, std::span<uint8_t> block) {
    for (int g = 0; g < groups.count; ++g) {
        const std::size_t group = groups.at + groups.bytes * static_cast<std::size_t>(g);
        bool inUse = false;
        // An entry counts as used when its first byte is not 0; one such entry sets the group's
        // own first byte to 1.
        for (int e = 0; e < groups.entries; ++e)
            inUse = inUse || block[group + groups.entriesAt + groups.entryBytes * static_cast<std::size_t>(e)] != 0;
        block[group] = inUse ? 1 : 0;
    }
}

// The addend is the starting value, and the sum wraps at 32 bits.
uint32_t ComputeBlockChecksum(std::span<const uint8_t> bytes, uint32_t addend) {
    return std::accumulate(bytes.begin(), bytes.end(), addend,
                           [](uint32_t sum, uint8_t byte) { return static_cast<uint32_t>(sum + byte); });
}

void DeriveBeforeWrite(const Model& model, const BlockRow& row, std::span<uint8_t> block, uint32_t addend) {
    switch (row.derived) {
        case Derived::kNothing: return;
        case Derived::kDisplayGroupFlags: MarkDisplayGroups(model.displayGroups, block); return;
        case Derived::kChecksums: StampChecksums(row.records, block, addend); return;
    }
}

}  // namespace tseries
