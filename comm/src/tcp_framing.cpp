/*
 * Puts Modbus frames behind a six-byte MBAP header and takes them out again, without touching a
 * socket or keeping state. kMbapFraming gathers the functions for the link: wrap numbers a
 * request, progress works out the reply's length from its header, and unwrap hands out the body if
 * the transaction id matches. The caller keeps the last id, which wrap advances and unwrap
 * compares.
 */
#include "tcp_framing.h"

#include <cstring>

#include "modbus_r.h"

namespace wirelink {

int NextTransactionId(int last) {
    const int next = last + 1;
    // 65535 is followed by 1, and a zero or negative start also gives 1, so 0 never goes out as an
    // id.
    return next > kLastTransactionId || next < 1 ? 1 : next;
}

int MbapBodyLength(const uint8_t* header, size_t maxBody) {
    const unsigned protocol = (header[2] << 8) | header[3];
    const unsigned length = (header[4] << 8) | header[5];
    // The body holds at least the unit id and a function code.
    if (protocol != 0 || length < 2 || length > maxBody) return -1;
    return static_cast<int>(length);
}

int JudgeTcpReply(const uint8_t* reply, size_t len, int transaction, uint8_t* out, int capacity) {
    if (len < kMbapHeaderSize + 2) return 0;
    const int id = (reply[0] << 8) | reply[1];
    if (id != transaction) return 0;
    const size_t body = len - kMbapHeaderSize;
    if (body > static_cast<size_t>(capacity)) return 0;
    std::memcpy(out, reply + kMbapHeaderSize, body);
    return static_cast<int>(body);
}

namespace {

void WrapMbap(int& transaction, const uint8_t* frame, size_t len, std::vector<uint8_t>& wire) {
    transaction = NextTransactionId(transaction);
    // The length counts the whole frame, unit id included: 260 bytes are announced as 01 04.
    wire.assign({static_cast<uint8_t>(transaction >> 8), static_cast<uint8_t>(transaction & 0xFF), 0, 0,
                 static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(len & 0xFF)});
    wire.insert(wire.end(), frame, frame + len);
}

// The header tells the length; the caller's rule has nothing to add.
ReplyProgress MbapReplyProgress(const uint8_t* data, size_t got, ReplyLength /*rule*/) {
    if (got < kMbapHeaderSize) return {ReplyProgress::kNeedMore, kMbapHeaderSize};
    const int body = MbapBodyLength(data, CModbusR::kMaxTcpReply);
    if (body < 0) return {ReplyProgress::kOutOfStep, 0};
    // Complete means here that the length is known, not that the bytes came: a length field of 6
    // gives 12 even when got is 6, and UnwrapMbap compares the two.
    return {ReplyProgress::kComplete, kMbapHeaderSize + static_cast<size_t>(body)};
}

bool AnswersMbap(const uint8_t* data, size_t length, int transaction) {
    return length >= 2 && ((data[0] << 8) | data[1]) == transaction;
}

// The header was checked as the frame came; nothing else carries a check.
bool MbapFrameIntact(const uint8_t* /*data*/, size_t /*length*/) { return true; }

int UnwrapMbap(const uint8_t* data, size_t got, ReplyProgress where, int transaction, uint8_t* out, int capacity) {
    if (where.state == ReplyProgress::kOutOfStep) return 0;
    // -1 says no whole reply yet, while 0 stands for one that cannot be used.
    if (where.state != ReplyProgress::kComplete || got < where.length) return -1;
    return JudgeTcpReply(data, where.length, transaction, out, capacity);
}

}  // namespace

const Framing kMbapFraming = {
    .headerSize = kMbapHeaderSize,
    .checkSize = 0,
    .maxRequest = CModbusR::kMaxTcpRequest,
    .maxReplyFrame = CModbusR::kMaxTcpReply,
    .noReply = -1,
    .wrap = WrapMbap,
    .progress = MbapReplyProgress,
    .unwrap = UnwrapMbap,
    .answers = AnswersMbap,
    .intact = MbapFrameIntact,
};

}  // namespace wirelink
