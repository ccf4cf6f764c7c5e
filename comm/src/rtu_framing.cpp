/*
 * Works out from the bytes received so far how long a Modbus RTU reply is, and adds, checks and
 * strips its CRC. The table at the end hands these steps to the frame reader, which asks for
 * progress before each read and passes the last result on to unwrap. Nothing is kept between
 * calls: the state travels in ReplyProgress.
 */
#include "rtu_framing.h"

#include <cstring>

#include "crc/crc16_modbus.h"
#include "modbus_r.h"

namespace wirelink {

namespace {

constexpr size_t kExceptionReply = 5;  // address, function | 0x80, exception code, CRC

// The frame length (without CRC) that a standard function's reply has, 0 while
// its byte count has not arrived, -1 for functions without a standard form.
int StandardFrameLength(const uint8_t* data, size_t got) {
    switch (data[1]) {
        case 0x01:
        case 0x02:
        case 0x03:
        // Byte 2 counts the data bytes: a count of 4 gives 3 + 4 = 7, and Complete adds the CRC
        // for 9 on the wire.
        case 0x04: return got < 3 ? 0 : 3 + data[2];
        case 0x05:
        case 0x06:
        case 0x0F:
        case 0x10: return 6;
        default: return -1;
    }
}

ReplyProgress Complete(size_t frameLength) {
    const size_t length = frameLength + kRtuCrcSize;
    if (length > kMaxRtuReply) return {ReplyProgress::kOutOfStep, 0};
    return {ReplyProgress::kComplete, length};
}

}  // namespace

ReplyProgress RtuReplyProgress(const uint8_t* data, size_t got, ReplyLength rule) {
    if (got < 2) return {ReplyProgress::kNeedMore, 2};
    // Tested before the rule: under a normal reply's length the reader would wait for bytes an
    // exception never sends. Fewer than 5 bytes may have come yet; the caller compares.
    if (data[1] & 0x80) return {ReplyProgress::kComplete, kExceptionReply};
    switch (rule.kind) {
        case ReplyLength::kByFunction: {
            const int frame = StandardFrameLength(data, got);
            if (frame > 0) return Complete(static_cast<size_t>(frame));
            if (frame == 0) return {ReplyProgress::kNeedMore, 3};
            break;
        }
        case ReplyLength::kCountAt: {
            const auto place = static_cast<size_t>(rule.place);
            if (got <= place) return {ReplyProgress::kNeedMore, place + 1};
            // With place 2 and size 3, a count byte of 10 gives 13 bytes, 15 with the CRC.
            return Complete(static_cast<size_t>(rule.size) + data[place]);
        }
        case ReplyLength::kFixed: return Complete(static_cast<size_t>(rule.size));
        case ReplyLength::kUnknown: break;
    }
    // Reached for an unknown length, and under kByFunction for a function without a standard form.
    if (got > kMaxRtuReply) return {ReplyProgress::kOutOfStep, 0};
    return {ReplyProgress::kUntilSilence, 0};
}

bool RtuFrameIntact(const uint8_t* data, size_t len) {
    if (len < 3 || len > kMaxRtuReply) return false;
    const uint16_t crc = crc::Crc16Modbus(data, len - kRtuCrcSize);
    // The CRC travels low byte first: 0x1234 arrives as 0x34, 0x12.
    return data[len - 2] == (crc & 0xFF) && data[len - 1] == (crc >> 8);
}

int JudgeRtuReply(const uint8_t* data, size_t len, ReplyProgress where, uint8_t* out, int capacity) {
    if (len <= 2) return static_cast<int>(len);
    switch (where.state) {
        case ReplyProgress::kComplete:
            if (len < where.length) return 0;
            // The CRC is looked for at the frame's own end: with 9 bytes due and 11 received,
            // bytes 7 and 8 are compared.
            len = where.length;
            break;
        case ReplyProgress::kUntilSilence: break;
        case ReplyProgress::kNeedMore:
        case ReplyProgress::kOutOfStep: return 0;
    }
    if (!RtuFrameIntact(data, len)) return 0;
    const int frameLen = static_cast<int>(len - kRtuCrcSize);
    if (frameLen > capacity) return 0;
    std::memcpy(out, data, static_cast<size_t>(frameLen));
    return frameLen;
}

namespace {

void WrapRtu(int& /*transaction*/, const uint8_t* frame, size_t len, std::vector<uint8_t>& wire) {
    wire.assign(frame, frame + len);
    const uint16_t crc = crc::Crc16Modbus(frame, len);
    wire.push_back(static_cast<uint8_t>(crc & 0xFF));
    wire.push_back(static_cast<uint8_t>(crc >> 8));
}

int UnwrapRtu(const uint8_t* data, size_t got, ReplyProgress where, int /*transaction*/, uint8_t* out, int capacity) {
    return JudgeRtuReply(data, got, where, out, capacity);
}

}  // namespace

// With answers null and no router, the reader takes the first complete frame, as RTU carries no
// transaction number.
const Framing kRtuFraming = {
    .headerSize = 0,
    .checkSize = kRtuCrcSize,
    .maxRequest = CModbusR::kMaxSerialFrame,
    .maxReplyFrame = CModbusR::kMaxSerialFrame,
    .noReply = 0,
    .wrap = WrapRtu,
    .progress = RtuReplyProgress,
    .unwrap = UnwrapRtu,
    .answers = nullptr,
    .intact = RtuFrameIntact,
};

}  // namespace wirelink
