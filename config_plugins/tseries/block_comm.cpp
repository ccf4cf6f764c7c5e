/*
 * Moves a block of image bytes to or from holding registers by splitting it into frames and
 * exchanging them in order, one request each. Both transfers clear the kept failure, check link,
 * size and register range, then build each frame's head with PutHead and hand it to
 * request::Request. The first frame that fails ends the transfer. Its reason is translated by
 * KindOf and kept in failure_, where LastFailure finds it until the next transfer starts; frames
 * already exchanged are not undone.
 */
#include "block_comm.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/byte_order.h"
#include "request/request.h"

namespace tseries {
namespace {

constexpr uint8_t kReadFunction = 3;
constexpr uint8_t kWriteFunction = 16;
constexpr unsigned kLastRegister = 0xFFFF;
constexpr int kWriteReplyBytes = 6;  // address, function, first, count

// The frames a block of `size` bytes takes at `frameBytes` a frame.
int FrameCount(int size, int frameBytes) { return (size + frameBytes - 1) / frameBytes; }

// An odd size counts as one more register. From 65534, 3 bytes take two registers and end at
// 65535, which passes; 5 bytes take three and end at 65536, which does not. The size must be above
// 0, since 0 registers less one would wrap for a start of 0; both callers return earlier for such
// sizes.
bool InRange(unsigned start, int size) { return start + (static_cast<unsigned>(size) + 1) / 2 - 1 <= kLastRegister; }

// Address, function, first register and count: the head of every request.
void PutHead(uint8_t* frame, const CModbusR& link, uint8_t function, unsigned first, int registers) {
    frame[0] = request::FrameAddress(link);
    frame[1] = function;
    platform::StoreBe16(frame + 2, first);
    platform::StoreBe16(frame + 4, static_cast<unsigned>(registers));
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// kind added to request::Failure.
BlockFailure::Kind KindOf(request::Failure::Kind kind) {
    switch (kind) {
        case request::Failure::kNone: break;
        case request::Failure::kLinkClosed: return BlockFailure::kLinkClosed;
        case request::Failure::kNotSent: return BlockFailure::kNotSent;
        case request::Failure::kCancelled: return BlockFailure::kStopped;
        case request::Failure::kNoReply: return BlockFailure::kNoReply;
        case request::Failure::kMalformed: return BlockFailure::kMalformed;
        case request::Failure::kException: return BlockFailure::kException;
        case request::Failure::kWrongEcho: return BlockFailure::kEchoMismatch;
        case request::Failure::kInvalidRequest: return BlockFailure::kInvalidFrame;
        case request::Failure::kOutOfStep: return BlockFailure::kOutOfStep;
        case request::Failure::kLate: return BlockFailure::kLate;
    }
    return BlockFailure::kNone;
}

}  // namespace

int CBlockComm::Fail(BlockFailure::Kind kind, unsigned frameFirst, int exceptionCode) {
    // The wait is not given here, so it falls back to 0; only the overload taking a
    // request::Failure carries one over.
    failure_ = {kind, frameFirst, exceptionCode};
    return 0;
}

int CBlockComm::Fail(const request::Failure& failure, unsigned frameFirst) {
    failure_ = {KindOf(failure.kind), frameFirst, failure.exceptionCode, failure.waitMs};
    return 0;
}

int CBlockComm::ReadRegisterBlock(unsigned start, int size, void* destination) {
    // Cleared before any check, so a reason from an earlier transfer cannot outlive a successful
    // one.
    failure_ = {};
    if (!request::LinkUsable(link_)) return Fail(BlockFailure::kLinkClosed, start);
    // Comes after the link check: an empty block on a closed link still fails.
    if (size <= 0) return 1;
    if (!InRange(start, size)) return Fail(BlockFailure::kPastLastRegister, start);
    if (destination == nullptr) return 0;
    auto* out = static_cast<uint8_t*>(destination);
    const int step = form_.readBytes;
    // Three bytes (address, function, byte count) stand before the data in a read reply. One
    // buffer sized for the longest frame serves them all.
    std::vector<uint8_t> reply(static_cast<std::size_t>(3 + step));
    request::Failure failure;
    request::RequestOptions options;
    options.tries = kTries;
    options.failure = &failure;
    // With 240-byte frames, 500 bytes go as 240, 240 and 20, at registers start, start + 120 and
    // start + 240.
    for (int k = 0; k < FrameCount(size, step); ++k) {
        const int length = std::min(step, size - step * k);
        const int registers = (length + 1) / 2;
        const unsigned first = start + static_cast<unsigned>(step / 2 * k);
        uint8_t frame[6];
        PutHead(frame, *link_, kReadFunction, first, registers);
        // The rule asks for whole registers: a last piece of 21 bytes asks for 11 registers and
        // must bring 22 data bytes.
        const request::ReplyRule rule{request::ReplyRule::kByteCount, 2 * registers};
        if (request::Request(link_, frame, sizeof frame, reply.data(), static_cast<int>(reply.size()), rule, options) ==
            0)
            return Fail(failure, first);
        // Copies length bytes and not 2 * registers, so the spare byte of an odd size is dropped
        // and nothing is written past the destination's end.
        std::memcpy(out + step * k, reply.data() + 3, static_cast<size_t>(length));
    }
    return 1;
}

int CBlockComm::WriteRegisterBlock(unsigned start, int size, const void* source) {
    failure_ = {};
    if (!request::LinkUsable(link_)) return Fail(BlockFailure::kLinkClosed, start);
    if (size <= 0) return 1;
    if (size % 2 != 0) return Fail(BlockFailure::kOddSize, start);
    if (!InRange(start, size)) return Fail(BlockFailure::kPastLastRegister, start);
    if (source == nullptr) return 0;
    const auto* in = static_cast<const uint8_t*>(source);
    const int step = form_.writeBytes;
    // The optional byte count is the seventh byte, so the data start at 7 with it and at 6
    // without.
    const int head = form_.byteCount ? 7 : 6;
    std::vector<uint8_t> frame(static_cast<std::size_t>(head + step));
    // A reply that echoes another frame's place (a late answer to an earlier
    // try) is a failed try, as a missing one is.
    const request::ReplyRule rule{form_.echoChecked ? request::ReplyRule::kEcho : request::ReplyRule::kFixedLength,
                                  kWriteReplyBytes};
    request::Failure failure;
    request::RequestOptions options;
    options.tries = kTries;
    options.failure = &failure;
    for (int k = 0; k < FrameCount(size, step); ++k) {
        const int length = std::min(step, size - step * k);
        const unsigned first = start + static_cast<unsigned>(step / 2 * k);
        PutHead(frame.data(), *link_, kWriteFunction, first, length / 2);
        if (form_.byteCount) frame[6] = static_cast<uint8_t>(length);
        std::memcpy(frame.data() + head, in + step * k, static_cast<size_t>(length));
        uint8_t reply[kWriteReplyBytes];
        // Sends head + length bytes rather than the whole buffer, because the last frame may be
        // shorter and the buffer still holds the previous frame's data behind it.
        if (request::Request(link_, frame.data(), head + length, reply, sizeof reply, rule, options) == 0)
            return Fail(failure, first);
    }
    return 1;
}

}  // namespace tseries
