#include "rtu_framing.h"

#include <cstring>

#include "crc/crc16_modbus.h"

namespace wirelink {

std::vector<uint8_t> BuildRtuRequest(const uint8_t* frame, size_t len) {
    std::vector<uint8_t> out(frame, frame + len);
    const uint16_t crc = crc::Crc16Modbus(frame, len);
    out.push_back(static_cast<uint8_t>(crc & 0xFF));
    out.push_back(static_cast<uint8_t>(crc >> 8));
    return out;
}

int ExpectedRtuReplyLength(const uint8_t* data, size_t len) {
    if (len < 2) return 0;
    const uint8_t function = data[1];
    if (function & 0x80) return 5;  // address, function, exception code, CRC
    switch (function) {
        case 0x01:
        case 0x02:
        case 0x03:
        case 0x04:
            if (len < 3) return 0;
            return 3 + data[2] + 2;
        case 0x05:
        case 0x06:
        case 0x0F:
        case 0x10: return 8;
        default: return -1;
    }
}

int JudgeRtuReply(const uint8_t* data, size_t len, uint8_t* out, int capacity) {
    if (len <= 2) return static_cast<int>(len);
    const int expected = ExpectedRtuReplyLength(data, len);
    if (expected > 0) {
        if (len < static_cast<size_t>(expected)) return 0;
        len = static_cast<size_t>(expected);  // anything after the frame is line noise
    }
    if (len > kMaxRtuReply) return 0;
    const uint16_t crc = crc::Crc16Modbus(data, len - 2);
    if (data[len - 2] != (crc & 0xFF) || data[len - 1] != (crc >> 8)) return 0;
    const int frameLen = static_cast<int>(len - 2);
    if (frameLen > capacity) return 0;
    std::memcpy(out, data, static_cast<size_t>(frameLen));
    return frameLen;
}

}  // namespace wirelink
