#pragma once
// The typed-block format of the K04 family. A chain is a sequence of blocks,
// each opened by an 8-byte header giving its whole length and its type, walked
// from byte 0 until a header of eight zero bytes. Headers are held with every
// word low byte first (the instrument sends them high byte first).
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/byte_order.h"

namespace k04 {

using platform::LeS16;
using platform::LeS32;
using platform::LeU16;
using platform::LeU32;

struct BlockHeader {
    LeU16 length;  // whole block, header included
    uint8_t type;
    uint8_t kept[3];  // carried unchanged
    LeU16 crc;        // CRC-16/MODBUS of bytes 0-5 in this byte order
};
static_assert(sizeof(BlockHeader) == 8);
static_assert(offsetof(BlockHeader, type) == 2 && offsetof(BlockHeader, crc) == 6);

inline constexpr int kHeaderSize = 8;

// Block types.
enum BlockType : uint8_t {
    kInputBlock = 3,
    kRecordBlock = 4,
    kChannelIndexEntry = 12,
    kMathDeviceBlock = 13,
    kMathMediumBlock = 14,
    kMathGasOilBlock = 15,
    kMathFlowBlock = 16,
    kMathHeatBlock = 17,
    kMathChannelBlock = 18,
    kMathStatisticsBlock = 20,
    kDeviceDescriptor = 100,
};

// Reads a header from 8 bytes in image order.
BlockHeader ReadHeader(const uint8_t* bytes);

bool IsEndOfChain(const BlockHeader& header);
bool HeaderCrcValid(const BlockHeader& header);

// A header with its CRC filled in (for tests and fixtures of our own).
BlockHeader MakeHeader(uint16_t length, uint8_t type);

}  // namespace k04
