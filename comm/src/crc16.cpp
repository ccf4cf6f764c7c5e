/*
 * Computes the Modbus RTU CRC bit by bit, lowest bit first; empty input gives 0xFFFF.
 */
#include "crc16.h"

namespace wirelink {

uint16_t Crc16Modbus(const uint8_t* data, size_t len) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < len; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

}  // namespace wirelink
