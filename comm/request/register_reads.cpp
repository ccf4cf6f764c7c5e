#include "request/register_reads.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "request/request.h"

namespace request {
namespace {

// The most items one standard read may ask for: the reply's data must fit the
// 253-byte PDU of every line (and the TCP link's 255-byte request limit).
constexpr int kMaxBitsPerRead = 2000;
constexpr int kMaxRegistersPerRead = 125;
constexpr int kReplyBufferSize = 512;

int StandardRead(CModbusR* link, uint8_t function, uint16_t first, uint16_t count, int dataBytes, uint8_t* out,
                 int capacity, const std::atomic<int>* cancel, Failure* failure = nullptr) {
    if (!LinkUsable(link) || out == nullptr || dataBytes <= 0 || dataBytes > capacity) return 0;
    uint8_t frame[6] = {FrameAddress(*link), function};
    platform::StoreBe16(frame + 2, first);
    platform::StoreBe16(frame + 4, count);
    uint8_t reply[kReplyBufferSize];
    if (Request(link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kByteCount, dataBytes},
                {.cancel = cancel, .failure = failure}) == 0)
        return 0;
    std::memcpy(out, reply + 3, static_cast<size_t>(dataBytes));
    return dataBytes;
}

}  // namespace

int ReadBits(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity) {
    if (count == 0 || count > kMaxBitsPerRead) return 0;
    return StandardRead(link, 0x02, first, count, (count + 7) / 8, out, capacity, nullptr);
}

int ReadRegisters(CModbusR* link, uint8_t function, uint16_t first, uint16_t count, uint8_t* out, int capacity,
                  const std::atomic<int>* cancel, Failure* failure) {
    if (count == 0 || count > kMaxRegistersPerRead) return 0;
    return StandardRead(link, function, first, count, 2 * count, out, capacity, cancel, failure);
}

int ReadHolding(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity,
                const std::atomic<int>* cancel, Failure* failure) {
    return ReadRegisters(link, 0x03, first, count, out, capacity, cancel, failure);
}

int ReadInput(CModbusR* link, uint16_t first, uint16_t count, uint8_t* out, int capacity,
              const std::atomic<int>* cancel) {
    return ReadRegisters(link, 0x04, first, count, out, capacity, cancel);
}

bool ReadRegisterBlocks(CModbusR* link, uint8_t function, uint16_t first, int bytes, uint8_t* out, int capacity,
                        const std::atomic<int>* cancel) {
    constexpr int kBlockBytes = 240;
    if (out == nullptr || bytes <= 0 || bytes % 2 != 0 || bytes > capacity) return false;
    for (int done = 0; done < bytes; done += kBlockBytes) {
        const int block = std::min(kBlockBytes, bytes - done);
        const auto start = static_cast<uint16_t>(first + done / 2);
        if (ReadRegisters(link, function, start, static_cast<uint16_t>(block / 2), out + done, block, cancel) != block)
            return false;
    }
    return true;
}

}  // namespace request
