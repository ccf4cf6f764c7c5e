/*
 * Computes the check one byte at a time through a 256-entry table, filled at compile time with the
 * result of eight single-bit steps for each byte value.
 */
#include "crc/crc16_modbus.h"

#include <array>

namespace crc {
namespace {

constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        auto value = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? static_cast<uint16_t>((value >> 1) ^ 0xA001) : static_cast<uint16_t>(value >> 1);
        table[i] = value;
    }
    return table;
}

constexpr auto kTable = MakeTable();

}  // namespace

uint16_t Crc16Modbus(const uint8_t* data, size_t len) {
    // With len 0 this is the result, and data is not read.
    uint16_t value = 0xFFFF;
    for (size_t i = 0; i < len; ++i) value = static_cast<uint16_t>((value >> 8) ^ kTable[(value ^ data[i]) & 0xFF]);
    return value;
}

}  // namespace crc
