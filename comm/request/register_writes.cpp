/*
 * Cuts register data into function 16 frames and passes them in order to Request, which retries
 * and checks each echo; the first failed frame ends the write.
 */
#include "request/register_writes.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "request/request.h"

namespace request {

bool WriteHolding(CModbusR* link, uint16_t first, const uint8_t* data, int bytes, Failure* failure) {
    // 80 registers keep a frame inside every line's 253-byte PDU.
    constexpr int kFrameBytes = 160;
    constexpr int kHead = 7;
    if (!LinkUsable(link) || data == nullptr || bytes <= 0 || bytes % 2 != 0) {
        // The link is judged first: an odd size on a closed link gives kLinkClosed.
        Fail(failure, LinkUsable(link) ? Failure::kInvalidRequest : Failure::kLinkClosed);
        return false;
    }
    for (int done = 0; done < bytes; done += kFrameBytes) {
        const int chunk = std::min(kFrameBytes, bytes - done);
        uint8_t frame[kHead + kFrameBytes] = {FrameAddress(*link), 0x10};
        // Two bytes a register: with first 10, the second frame (done 160) starts at register 90.
        const auto start = static_cast<uint16_t>(first + done / 2);
        platform::StoreBe16(frame + 2, start);
        platform::StoreBe16(frame + 4, static_cast<uint16_t>(chunk / 2));
        frame[6] = static_cast<uint8_t>(chunk);
        std::memcpy(frame + kHead, data + done, static_cast<size_t>(chunk));
        uint8_t reply[8];
        // The echo must name the registers written, not only the function.
        if (Request(link, frame, kHead + chunk, reply, sizeof reply, {ReplyRule::kEcho, 6}, {.failure = failure}) == 0)
            return false;
    }
    // Request resets *failure for each frame, so here it describes the last frame's tries only.
    return true;
}

}  // namespace request
