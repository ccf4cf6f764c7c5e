/*
 * Builds configuration blocks as bytes and packs them into 16-bit register memory. A block gets
 * its header on construction, its fields are then set by byte offset, and ChainWriter passes the
 * finished bytes to Store, moving its offset on by their size. The CRC covers only the header, so
 * later changes to the payload leave it valid.
 */
#include "k04_blocks.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "../crc16.h"

namespace sim::k04family {

Block::Block(uint16_t length, uint8_t type) : bytes(length, 0) { SetHeader(0, length, type); }

void Block::SetU8(size_t at, uint8_t value) { bytes.at(at) = value; }

void Block::SetU16(size_t at, uint16_t value) {
    // The higher index goes first through at(), so a field running past the end throws before
    // either byte changes.
    bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
}

void Block::SetU32(size_t at, uint32_t value) {
    SetU16(at + 2, static_cast<uint16_t>(value >> 16));
    SetU16(at, static_cast<uint16_t>(value & 0xFFFF));
}

void Block::SetFloat(size_t at, float value) { SetU32(at, std::bit_cast<uint32_t>(value)); }

void Block::SetText(size_t at, size_t size, std::string_view text) {
    if (text.size() >= size || at + size > bytes.size())
        throw std::logic_error("K04 fixture: \"" + std::string(text) + "\" does not fit its field");
    for (size_t i = 0; i < size; ++i) bytes[at + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

void Block::SetHeader(size_t at, uint16_t length, uint8_t type) {
    SetU16(at, length);
    bytes.at(at + 2) = type;
    bytes[at + 3] = bytes[at + 4] = bytes[at + 5] = 0;
    // Comes last because the CRC is taken over the six bytes set above.
    SetU16(at + 6, Crc16(bytes.data() + at, 6));
}

void Store(std::vector<uint16_t>& memory, uint32_t base, uint32_t at, const Bytes& bytes) {
    // Each pair fills one register, so `at` must be even: bytes 0x34, 0x12 become 0x1234, and an
    // odd last byte gets a zero high byte.
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const uint8_t low = bytes[i];
        const uint8_t high = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        memory.at(base + (at + i) / 2) = static_cast<uint16_t>(high << 8 | low);
    }
}

uint32_t ChainWriter::Put(const Bytes& bytes) {
    const uint32_t at = at_;
    Store(memory_, base_, at, bytes);
    at_ += static_cast<uint32_t>(bytes.size());
    return at;
}

uint32_t ChainWriter::End() { return Put(Bytes(8, 0)); }

}  // namespace sim::k04family
