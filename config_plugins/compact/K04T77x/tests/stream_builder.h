#pragma once
// Typed-block streams for the file-mode tests and the fuzz corpus, built from
// the block layouts: header (length, type, three kept bytes, CRC) and a
// recognisable payload.
#include <cstdint>
#include <cstring>
#include <vector>

#include "block_header.h"

namespace k04test {

class StreamBuilder {
public:
    // A block of `length` bytes (the header says `headerLength` when given).
    StreamBuilder& Block(uint16_t length, uint8_t type, uint8_t seed) { return Block(length, type, seed, length); }
    StreamBuilder& Block(uint16_t length, uint8_t type, uint8_t seed, uint16_t headerLength) {
        const size_t at = bytes.size();
        bytes.resize(at + length);
        for (size_t i = 8; i < length; ++i) bytes[at + i] = static_cast<uint8_t>(seed * 13 + i * 5 + 1);
        PutHeader(at, headerLength, type);
        return *this;
    }
    StreamBuilder& Entry(uint16_t kind, uint16_t number) {
        const size_t at = bytes.size();
        Block(16, k04::kChannelIndexEntry, static_cast<uint8_t>(number));
        bytes[at + 8] = static_cast<uint8_t>(kind);
        bytes[at + 9] = static_cast<uint8_t>(kind >> 8);
        bytes[at + 10] = static_cast<uint8_t>(number);
        bytes[at + 11] = static_cast<uint8_t>(number >> 8);
        return *this;
    }
    // A math block laid out as the instrument holds it: head, six sub-blocks.
    StreamBuilder& Math(uint8_t seed) {
        const size_t at = bytes.size();
        Block(824, k04::kMathChannelBlock, seed);
        const struct {
            uint8_t type;
            uint16_t at, length;
        } subs[] = {{13, 120, 320}, {14, 440, 36}, {15, 476, 252}, {16, 728, 52}, {17, 780, 16}, {20, 796, 28}};
        for (const auto& s : subs) PutHeader(at + s.at, s.length, s.type);
        return *this;
    }
    StreamBuilder& End() {
        bytes.resize(bytes.size() + 8, 0);
        return *this;
    }

    std::vector<uint8_t> bytes;

private:
    void PutHeader(size_t at, uint16_t length, uint8_t type) {
        const k04::BlockHeader header = k04::MakeHeader(length, type);
        std::memcpy(bytes.data() + at, &header, sizeof header);
    }
};

// The stream of a typical instrument: two index entries of input kinds and one
// that is not, two input blocks, a block of another type, the record block and
// a math block.
inline std::vector<uint8_t> TypicalStream() {
    return StreamBuilder()
        .Entry(0, 1)
        .Entry(6, 2)
        .Entry(3, 3)
        .Block(132, k04::kInputBlock, 1)
        .Block(20, 7, 9)
        .Block(140, k04::kInputBlock, 2)
        .Block(5042, k04::kRecordBlock, 3)
        .Math(4)
        .End()
        .bytes;
}

}  // namespace k04test
