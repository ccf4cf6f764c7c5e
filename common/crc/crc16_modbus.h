#pragma once
#include <cstddef>
#include <cstdint>

namespace crc {

// CRC-16/MODBUS, the check of Modbus RTU frames and of the K04 configuration
// blocks: initial value 0xFFFF, reflected polynomial 0xA001, no final
// inversion. On the wire the low byte goes first.
uint16_t Crc16Modbus(const uint8_t* data, size_t len);

}  // namespace crc
