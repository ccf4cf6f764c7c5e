#pragma once
// CRC-16/MODBUS: initial value 0xFFFF, reflected polynomial 0xA001; on the wire
// the low byte goes first.
#include <cstddef>
#include <cstdint>

#include "sim/slave.h"

namespace sim {

uint16_t Crc16(const uint8_t* data, size_t size);

// Appends the check bytes, low byte first.
void AppendCrc(Bytes& frame);

// True when the frame is at least address, function and check bytes long and
// its last two bytes are the check of the rest.
bool CrcMatches(const Bytes& frame);

}  // namespace sim
