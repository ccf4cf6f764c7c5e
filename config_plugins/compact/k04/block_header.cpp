#include "block_header.h"

#include <array>

namespace k04 {
namespace {

constexpr std::array<uint16_t, 256> MakeCrcTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr auto kCrcTable = MakeCrcTable();

}  // namespace

uint16_t Crc16Modbus(const uint8_t* data, size_t length) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < length; ++i) crc = static_cast<uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ data[i]) & 0xFF]);
    return crc;
}

BlockHeader ReadHeader(const uint8_t* bytes) {
    BlockHeader header;
    static_assert(std::is_trivially_copyable_v<BlockHeader>);
    std::memcpy(&header, bytes, sizeof header);
    return header;
}

bool IsEndOfChain(const BlockHeader& header) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&header);
    for (size_t i = 0; i < sizeof header; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

bool HeaderCrcValid(const BlockHeader& header) {
    return Crc16Modbus(reinterpret_cast<const uint8_t*>(&header), 6) == header.crc.get();
}

BlockHeader MakeHeader(uint16_t length, uint8_t type) {
    BlockHeader header{};
    header.length.set(length);
    header.type = type;
    header.crc.set(Crc16Modbus(reinterpret_cast<const uint8_t*>(&header), 6));
    return header;
}

}  // namespace k04
