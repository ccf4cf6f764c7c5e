/*
 * Builds the instrument's read requests and copies the data part of each reply to the caller.
 * Every operation first checks that the link is usable, then sends a frame with a rule for the
 * length of its reply, and reports false if no acceptable reply came. Configuration memory is read
 * in blocks, the clock and the records with one request each.
 */
#include "device_reads48.h"

#include <algorithm>
#include <cstring>

#include "modbus_r.h"
#include "request/request.h"

namespace qz_kit48 {
namespace {

constexpr uint8_t kReadBytes = 0x16;
constexpr uint8_t kReadClock = 0x14;
constexpr uint8_t kRecordsFrom = 0x13;
constexpr int kBlockBytes = 240;
constexpr int kReplyCapacity = 512;

}  // namespace

void NameInStepRead(CModbusR* link) {
    if (!request::LinkUsable(link)) return;
    // Two bytes from the start of the memory, a length no read here asks.
    const uint8_t twoBytes[] = {request::FrameAddress(*link), kReadBytes, 0, 0, 0, 2};
    request::NameInStepRequest(link, twoBytes, sizeof twoBytes, {request::ReplyRule::kByteCount, 2});
}

bool ReadConfigBytes(CModbusR* link, uint16_t first, int count, uint8_t* out, const std::atomic<int>* cancel) {
    // The sum is computed as int, so it cannot wrap at 16 bits. A range may end exactly at
    // 0x10000: 256 bytes from 0xFF00 pass, 257 do not.
    if (!request::LinkUsable(link) || count <= 0 || first + count > 0x10000) return false;
    NameInStepRead(link);
    // 500 bytes are read as 240, 240 and 20. If a later block fails, the earlier ones are already
    // in `out`, so its content counts only when the result is true.
    for (int done = 0; done < count; done += kBlockBytes) {
        const int block = std::min(kBlockBytes, count - done);
        const int address = first + done;
        const uint8_t frame[] = {request::FrameAddress(*link),       kReadBytes,
                                 static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address),
                                 static_cast<uint8_t>(block >> 8),   static_cast<uint8_t>(block)};
        uint8_t reply[kReplyCapacity];
        const request::ReplyRule rule{request::ReplyRule::kByteCount, block};
        if (request::Request(link, frame, sizeof frame, reply, sizeof reply, rule, {.cancel = cancel}) == 0)
            return false;
        // The data follows three bytes: address, function and byte count.
        std::memcpy(out + done, reply + 3, static_cast<size_t>(block));
    }
    return true;
}

// `calendar` must have room for six bytes and is left untouched on failure.
bool ReadClockBytes(CModbusR* link, uint8_t* calendar) {
    if (!request::LinkUsable(link)) return false;
    const uint8_t frame[] = {request::FrameAddress(*link), kReadClock, 0x00};
    uint8_t reply[kReplyCapacity];
    // Nine is the three leading bytes plus the six copied below.
    const request::ReplyRule rule{request::ReplyRule::kAtLeast, 9};
    if (request::Request(link, frame, sizeof frame, reply, sizeof reply, rule) == 0) return false;
    std::memcpy(calendar, reply + 3, 6);
    return true;
}

bool RequestRecordsFrom(CModbusR* link, const uint8_t* calendar, uint8_t parameter, uint8_t channels,
                        uint8_t* destination, int capacity) {
    if (!request::LinkUsable(link) || destination == nullptr || capacity <= 0) return false;
    uint8_t frame[10] = {request::FrameAddress(*link), kRecordsFrom};
    std::memcpy(frame + 2, calendar, 6);
    frame[8] = parameter;
    frame[9] = channels;
    uint8_t reply[kReplyCapacity];
    // The copy starts at offset 10, so a minimum of 11 guarantees at least one byte and keeps
    // `length - 10` positive.
    const request::ReplyRule rule{request::ReplyRule::kAtLeast, 11};
    const int length = request::Request(link, frame, sizeof frame, reply, sizeof reply, rule);
    if (length == 0) return false;
    // Data beyond the capacity is dropped and the call still succeeds, without telling the caller
    // how many bytes were stored.
    std::memcpy(destination, reply + 10, static_cast<size_t>(std::min(length - 10, capacity)));
    return true;
}

}  // namespace qz_kit48
