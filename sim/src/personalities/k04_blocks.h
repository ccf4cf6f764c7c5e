#pragma once
// Building K04 configuration blocks, and what the two K04T77x fixtures share.
//
// A block is built in the configuration's own byte order (every multi-byte
// number low byte first) and opened by an 8-byte header: u16 length of the
// whole block, u8 type, three bytes the instrument leaves 0, and the
// CRC-16/MODBUS of header bytes 0-5. Store() puts such bytes into a register
// space, where each word is held as the instrument sends it (high byte first).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sim/slave.h"

namespace sim::k04family {

struct Block {
    Bytes bytes;

    // A zero-filled block of `length` bytes with its header.
    Block(uint16_t length, uint8_t type);

    void SetU8(size_t at, uint8_t value);
    void SetU16(size_t at, uint16_t value);
    void SetS16(size_t at, int16_t value) { SetU16(at, static_cast<uint16_t>(value)); }
    void SetU32(size_t at, uint32_t value);
    void SetS32(size_t at, int32_t value) { SetU32(at, static_cast<uint32_t>(value)); }
    void SetFloat(size_t at, float value);
    // A UTF-8 text in a field of `size` bytes: the text, then zero bytes. The
    // text must leave room for its ending zero (a fixture fault throws).
    void SetText(size_t at, size_t size, std::string_view text);
    // A header (of the block itself, or of a sub-block inside it) at `at`.
    void SetHeader(size_t at, uint16_t length, uint8_t type);
};

// Stores configuration bytes at byte offset `at` of the space that begins at
// register `base` of `memory`.
void Store(std::vector<uint16_t>& memory, uint32_t base, uint32_t at, const Bytes& bytes);

// Lays blocks one behind the other from byte 0 of a space and ends the chain
// with eight zero bytes.
class ChainWriter {
public:
    ChainWriter(std::vector<uint16_t>& memory, uint32_t base) : memory_(memory), base_(base) {}
    // Returns the byte offset the block was put at.
    uint32_t Put(const Bytes& bytes);
    // Writes the end of the chain; returns its byte offset.
    uint32_t End();

private:
    std::vector<uint16_t>& memory_;
    uint32_t base_;
    uint32_t at_ = 0;
};

// The math block's sub-blocks at their fixed places: type, place, length.
struct SubBlockPlace {
    uint8_t type;
    uint16_t at;
    uint16_t length;
};
inline constexpr uint16_t kMathBlockLength = 824;
inline constexpr SubBlockPlace kMathSubBlocks[] = {{13, 120, 320}, {14, 440, 36}, {15, 476, 252},
                                                   {16, 728, 52},  {17, 780, 16}, {20, 796, 28}};

// What a model's instrument holds (k04_instrument.cpp).
struct InstrumentShape {
    uint16_t inputBlockLength;  // 132, or 120 without the vacuum fields
    bool digital;               // the digital input channel is wired
    bool record;                // the record block follows the input blocks
    bool math;                  // the math blocks and the descriptor that counts them
};
inline constexpr InstrumentShape kK04T77xShape{132, true, true, true};

// The fillings of a K04 instrument's memories (k04_instrument.cpp, k04_hostile.cpp).
void WriteInstrument(Slave& slave, const InstrumentShape& shape);
void WriteHostileFixture(Slave& slave);

}  // namespace sim::k04family
