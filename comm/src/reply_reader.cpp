#include "reply_reader.h"

#include <chrono>
#include <vector>

#include "modbus_r.h"
#include "poll_io.h"
#include "rtu_framing.h"
#include "tcp_framing.h"

namespace wirelink {

namespace {

// Reads exactly len bytes before the deadline; false when they did not come.
bool ReadExactly(Transport& line, uint8_t* buf, size_t len, Clock::time_point deadline) {
    size_t got = 0;
    while (got < len) {
        const int left = MsLeft(deadline);
        if (left == 0) return false;
        const int n = line.Receive(buf + got, len - got, left);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int ReadRtuReply(Transport& line, uint8_t* out, int capacity, SerialTimeouts timeouts, int totalMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    // Room for the longest reply and one byte more, so an overlong one is seen.
    std::vector<uint8_t> reply(kMaxRtuReply + 1);
    size_t got = 0;
    bool overlong = false;
    for (;;) {
        int wait = MsLeft(deadline);
        const int expected = ExpectedRtuReplyLength(reply.data(), got);
        if (expected > 0 && got >= static_cast<size_t>(expected)) break;
        if (got > 0 && expected < 0 && timeouts.intervalMs > 0 && timeouts.intervalMs < wait)
            wait = timeouts.intervalMs;
        if (wait == 0) break;
        uint8_t* into = reply.data() + got;
        size_t room = reply.size() - got;
        uint8_t scratch[64];
        if (room == 0) {  // past the longest reply: drain it until it ends
            into = scratch;
            room = sizeof scratch;
        }
        const int n = line.Receive(into, room, wait);
        if (n <= 0) break;
        if (into == scratch)
            overlong = true;
        else
            got += static_cast<size_t>(n);
    }
    if (overlong || got > kMaxRtuReply) return 0;
    return JudgeRtuReply(reply.data(), got, out, capacity);
}

int ReadTcpReply(Transport& line, int transaction, uint8_t* out, int capacity, int totalMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    std::vector<uint8_t> reply(kMbapHeaderSize + CModbusR::kMaxTcpReply);
    if (!ReadExactly(line, reply.data(), kMbapHeaderSize, deadline)) return -1;
    const int body = MbapBodyLength(reply.data(), CModbusR::kMaxTcpReply);
    if (body < 0) {
        // Not a header: whatever follows cannot be trusted to start a frame.
        line.DiscardInput();
        return 0;
    }
    if (!ReadExactly(line, reply.data() + kMbapHeaderSize, static_cast<size_t>(body), deadline)) return -1;
    return JudgeTcpReply(reply.data(), kMbapHeaderSize + static_cast<size_t>(body), transaction, out, capacity);
}

}  // namespace wirelink
