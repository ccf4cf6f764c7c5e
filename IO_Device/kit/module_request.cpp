#include "module_request.h"

#include <algorithm>
#include <cstring>

#include "modbus_r.h"

namespace qz_kit {
namespace {

// Room for the longest frame a link hands back.
constexpr int kReplyBufferSize = 512;

// The most items one standard read may ask for: the reply's data must fit the
// 253-byte PDU of every line (and the TCP link's 255-byte request limit).
constexpr int kMaxBitsPerRead = 2000;
constexpr int kMaxRegistersPerRead = 125;

bool Satisfies(const uint8_t* reply, int length, ReplyRule rule) {
    switch (rule.kind) {
        case ReplyRule::kByteCount:
            return rule.length >= 0 && length >= 3 && reply[2] == rule.length && length >= 3 + rule.length;
        case ReplyRule::kFixedLength: return length == rule.length;
        case ReplyRule::kAtLeast: return length >= rule.length;
    }
    return false;
}

// Where the link can tell a reply that satisfies the rule ends, so that it
// need not wait for the line to fall silent.
CModbusR::ReplyLength LinkReplyLength(ReplyRule rule) {
    switch (rule.kind) {
        case ReplyRule::kByteCount: return CModbusR::ReplyLength::CountAt(2, 3);
        case ReplyRule::kFixedLength: return CModbusR::ReplyLength::Fixed(rule.length);
        case ReplyRule::kAtLeast: break;
    }
    return CModbusR::ReplyLength::ByFunction();
}

int StandardRead(CModbusR* link, uint8_t function, uint16_t first, uint16_t count, int dataBytes, uint8_t* out,
                 int capacity) {
    if (!LinkUsable(link) || out == nullptr || dataBytes <= 0 || dataBytes > capacity) return 0;
    const uint8_t frame[6] = {FrameAddress(*link),
                              function,
                              static_cast<uint8_t>(first >> 8),
                              static_cast<uint8_t>(first & 0xFF),
                              static_cast<uint8_t>(count >> 8),
                              static_cast<uint8_t>(count & 0xFF)};
    uint8_t reply[kReplyBufferSize];
    if (Request(link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, dataBytes}) == 0) return 0;
    std::memcpy(out, reply + 3, static_cast<size_t>(dataBytes));
    return dataBytes;
}

}  // namespace

uint8_t FrameAddress(const CModbusR& link) { return static_cast<uint8_t>(link._nDevAddr & 0xFF); }

bool LinkUsable(const CModbusR* link) { return link != nullptr && link->IsOpen() != 0; }

int Request(CModbusR* link, const uint8_t* frame, int len, uint8_t* reply, int capacity, ReplyRule rule, int tries) {
    if (!LinkUsable(link) || frame == nullptr || len < 2 || reply == nullptr || capacity <= 0) return 0;
    uint8_t buffer[kReplyBufferSize];
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (link->WriteComm(frame, len) <= 0) continue;
        const int received = link->ReadComm(buffer, sizeof buffer, LinkReplyLength(rule));
        // Every reply holds at least address, function and one byte more; the
        // link hands back shorter counts raw, without touching the buffer.
        if (received < 3 || buffer[0] != frame[0] || buffer[1] != frame[1]) continue;
        if (!Satisfies(buffer, received, rule)) continue;
        const int copied = std::min(received, capacity);
        std::memcpy(reply, buffer, static_cast<size_t>(copied));
        return copied;
    }
    return 0;
}

int ReadBits(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity) {
    if (count == 0 || count > kMaxBitsPerRead) return 0;
    return StandardRead(link, 0x02, first, count, (count + 7) / 8, out, capacity);
}

int ReadRegisters(CModbusR* link, uint8_t function, uint16_t first, uint16_t count, uint8_t* out, int capacity) {
    if (count == 0 || count > kMaxRegistersPerRead) return 0;
    return StandardRead(link, function, first, count, 2 * count, out, capacity);
}

int ReadHolding(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity) {
    return ReadRegisters(link, 0x03, first, count, out, capacity);
}

int ReadInput(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity) {
    return ReadRegisters(link, 0x04, first, count, out, capacity);
}

bool ReadRegisterBlocks(CModbusR* link, uint8_t function, uint16_t first, int bytes, uint8_t* out, int capacity) {
    constexpr int kBlockBytes = 240;
    if (out == nullptr || bytes <= 0 || bytes % 2 != 0 || bytes > capacity) return false;
    for (int done = 0; done < bytes; done += kBlockBytes) {
        const int block = std::min(kBlockBytes, bytes - done);
        const auto start = static_cast<uint16_t>(first + done / 2);
        if (ReadRegisters(link, function, start, static_cast<uint16_t>(block / 2), out + done, block) != block)
            return false;
    }
    return true;
}

}  // namespace qz_kit
