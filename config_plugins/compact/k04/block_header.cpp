/*
 * Converts between eight raw bytes and a BlockHeader, and makes and checks the header's CRC.
 */
#include "block_header.h"

#include "crc/crc16_modbus.h"

namespace k04 {
BlockHeader ReadHeader(const uint8_t* bytes) {
    BlockHeader header;
    static_assert(std::is_trivially_copyable_v<BlockHeader>);
    std::memcpy(&header, bytes, sizeof header);
    return header;
}

bool IsEndOfChain(const BlockHeader& header) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&header);
    // The kept and CRC bytes count too: a zero length alone is no end.
    for (size_t i = 0; i < sizeof header; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

bool HeaderCrcValid(const BlockHeader& header) {
    return crc::Crc16Modbus(reinterpret_cast<const uint8_t*>(&header), 6) == header.crc.get();
}

BlockHeader MakeHeader(uint16_t length, uint8_t type) {
    // Zeroed first, so the CRC is taken over kept bytes of zero.
    BlockHeader header{};
    header.length.set(length);
    header.type = type;
    header.crc.set(crc::Crc16Modbus(reinterpret_cast<const uint8_t*>(&header), 6));
    return header;
}

}  // namespace k04
