/*
 * Builds standard-form read requests and copies only the data bytes of an accepted reply to the
 * caller. The bit and register reads check their count and then meet in StandardRead, which makes
 * the single exchange. ReadRegisterBlocks splits a longer range into several ReadRegisters calls
 * and hands over the result only when all of them succeeded.
 */
#include "request/register_reads.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/byte_order.h"
#include "request/request.h"

namespace request {
namespace {

// The most items one standard read may ask for: the reply's data must fit the
// 253-byte PDU of every line (and the TCP link's 255-byte request limit).
constexpr int kMaxBitsPerRead = 2000;
// 125 registers give 250 data bytes, 252 with function and byte count, so one more register would
// not fit the PDU.
constexpr int kMaxRegistersPerRead = 125;

int StandardRead(CModbusR* link, uint8_t function, uint16_t first, uint16_t count, int dataBytes, uint8_t* out,
                 int capacity, const std::atomic<int>* cancel, Failure* failure = nullptr) {
    if (!LinkUsable(link)) return Fail(failure, Failure::kLinkClosed);
    // Room in out is checked before anything is sent, so the copy below needs no check of its own.
    if (out == nullptr || dataBytes <= 0 || dataBytes > capacity) return Fail(failure, Failure::kInvalidRequest);
    uint8_t frame[6] = {FrameAddress(*link), function};
    platform::StoreBe16(frame + 2, first);
    platform::StoreBe16(frame + 4, count);
    uint8_t reply[kReplyBufferSize];
    if (Request(link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, dataBytes},
                {.cancel = cancel, .failure = failure}) == 0)
        return 0;
    // The data follows address, function and byte count, hence the offset of 3.
    std::memcpy(out, reply + 3, static_cast<size_t>(dataBytes));
    return dataBytes;
}

}  // namespace

int ReadBits(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity) {
    if (count == 0 || count > kMaxBitsPerRead) return 0;
    // Bits come packed eight to a byte, rounded up: 10 bits take (10 + 7) / 8 = 2 bytes.
    return StandardRead(link, 0x02, first, count, (count + 7) / 8, out, capacity, nullptr);
}

int ReadRegisters(CModbusR* link, uint8_t function, uint16_t first, uint16_t count, uint8_t* out, int capacity,
                  const std::atomic<int>* cancel, Failure* failure) {
    // Tested ahead of the count, so a closed link is reported as such even when the count is wrong
    // too.
    if (!LinkUsable(link)) return Fail(failure, Failure::kLinkClosed);
    if (count == 0 || count > kMaxRegistersPerRead) return Fail(failure, Failure::kInvalidRequest);
    return StandardRead(link, function, first, count, 2 * count, out, capacity, cancel, failure);
}

int ReadHolding(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity,
                const std::atomic<int>* cancel, Failure* failure) {
    return ReadRegisters(link, 0x03, first, count, out, capacity, cancel, failure);
}

int ReadInput(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity,
              const std::atomic<int>* cancel, Failure* failure) {
    return ReadRegisters(link, 0x04, first, count, out, capacity, cancel, failure);
}

bool ReadRegisterBlocks(CModbusR* link, uint8_t function, uint16_t first, int bytes, uint8_t* out, int capacity,
                        const std::atomic<int>* cancel, BlocksFailure* failure) {
    constexpr int kBlockBytes = 240;
    BlocksFailure unused;
    BlocksFailure& why = failure != nullptr ? *failure : unused;
    // Set before the checks, so a call refused without sending anything names the first register.
    why = {{}, first};
    if (!LinkUsable(link) || out == nullptr || bytes <= 0 || bytes % 2 != 0 || bytes > capacity) {
        Fail(&why.failure, LinkUsable(link) ? Failure::kInvalidRequest : Failure::kLinkClosed);
        return false;
    }
    // Blocks gather here, so a failure halfway leaves the caller's buffer as it was.
    std::vector<uint8_t> read(static_cast<size_t>(bytes));
    for (int done = 0; done < bytes; done += kBlockBytes) {
        const int block = std::min(kBlockBytes, bytes - done);
        // Two bytes make a register: 500 bytes from register 100 are read as 240, 240 and 20 bytes
        // at registers 100, 220 and 340.
        why.blockFirst = static_cast<uint16_t>(first + done / 2);
        if (ReadRegisters(link, function, why.blockFirst, static_cast<uint16_t>(block / 2), read.data() + done, block,
                          cancel, &why.failure) != block)
            return false;
    }
    std::memcpy(out, read.data(), read.size());
    return true;
}

}  // namespace request
