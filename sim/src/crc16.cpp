/*
 * Computes the frame check bit by bit, without a lookup table, both for appending it to a frame
 * and for verifying it.
 */
#include "crc16.h"

namespace sim {

uint16_t Crc16(const uint8_t* data, size_t size) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        }
    }
    return crc;
}

void AppendCrc(Bytes& frame) {
    const uint16_t crc = Crc16(frame.data(), frame.size());
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
}

bool CrcMatches(const Bytes& frame) {
    // Also guards the subtraction below: with 0 or 1 bytes, size() - 2 would wrap to a huge
    // length.
    if (frame.size() < 4) return false;
    const size_t body = frame.size() - 2;
    const uint16_t crc = Crc16(frame.data(), body);
    return frame[body] == (crc & 0xFF) && frame[body + 1] == (crc >> 8);
}

}  // namespace sim
