#include "block_comm.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "request/request.h"

namespace tseries {
namespace {

constexpr uint8_t kReadFunction = 3;
constexpr uint8_t kWriteFunction = 16;
constexpr unsigned kLastRegister = 0xFFFF;
constexpr int kWriteReplyBytes = 6;  // address, function, first, count

// The frames of a block: how many, and whether the last register lies in range.
int FrameCount(int size) { return (size + CBlockComm::kFrameBytes - 1) / CBlockComm::kFrameBytes; }

bool InRange(unsigned start, int size) { return start + (static_cast<unsigned>(size) + 1) / 2 - 1 <= kLastRegister; }

request::RequestOptions Tries() {
    request::RequestOptions options;
    options.tries = CBlockComm::kTries;
    return options;
}

}  // namespace

int CBlockComm::ReadRegisterBlock(unsigned start, int size, void* destination) {
    if (!request::LinkUsable(link_)) return 0;
    if (size <= 0) return 1;
    if (!InRange(start, size) || destination == nullptr) return 0;
    auto* out = static_cast<uint8_t*>(destination);
    const int frames = FrameCount(size);
    for (int k = 0; k < frames; ++k) {
        const int length = std::min(kFrameBytes, size - kFrameBytes * k);
        const int registers = (length + 1) / 2;
        uint8_t frame[6];
        frame[0] = request::FrameAddress(*link_);
        frame[1] = kReadFunction;
        platform::StoreBe16(frame + 2, start + static_cast<unsigned>(kFrameBytes / 2 * k));
        platform::StoreBe16(frame + 4, static_cast<unsigned>(registers));
        uint8_t reply[3 + kFrameBytes];
        const request::ReplyRule rule{request::ReplyRule::kByteCount, 2 * registers};
        if (request::Request(link_, frame, sizeof frame, reply, sizeof reply, rule, Tries()) == 0) return 0;
        std::memcpy(out + kFrameBytes * k, reply + 3, static_cast<size_t>(length));
    }
    return 1;
}

int CBlockComm::WriteRegisterBlock(unsigned start, int size, const void* source) {
    if (!request::LinkUsable(link_)) return 0;
    if (size <= 0) return 1;
    if (size % 2 != 0 || !InRange(start, size) || source == nullptr) return 0;
    const auto* in = static_cast<const uint8_t*>(source);
    const int frames = FrameCount(size);
    for (int k = 0; k < frames; ++k) {
        const int length = std::min(kFrameBytes, size - kFrameBytes * k);
        // No byte-count byte: the data follow the register count at once.
        uint8_t frame[6 + kFrameBytes];
        frame[0] = request::FrameAddress(*link_);
        frame[1] = kWriteFunction;
        platform::StoreBe16(frame + 2, start + static_cast<unsigned>(kFrameBytes / 2 * k));
        platform::StoreBe16(frame + 4, static_cast<unsigned>(length / 2));
        std::memcpy(frame + 6, in + kFrameBytes * k, static_cast<size_t>(length));
        uint8_t reply[32];
        const request::ReplyRule rule{request::ReplyRule::kFixedLength, kWriteReplyBytes};
        if (request::Request(link_, frame, 6 + length, reply, sizeof reply, rule, Tries()) == 0) return 0;
    }
    return 1;
}

}  // namespace tseries
