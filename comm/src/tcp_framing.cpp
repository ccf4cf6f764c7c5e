#include "tcp_framing.h"

#include <cstring>

namespace wirelink {

int NextTransactionId(int last) {
    const int next = last + 1;
    return next > 16 ? 1 : next;
}

std::vector<uint8_t> BuildMbapRequest(int transaction, const uint8_t* frame, size_t len) {
    std::vector<uint8_t> out;
    out.reserve(kMbapHeaderSize + len);
    out.push_back(static_cast<uint8_t>(transaction >> 8));
    out.push_back(static_cast<uint8_t>(transaction & 0xFF));
    out.push_back(0);
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(len >> 8));
    out.push_back(static_cast<uint8_t>(len & 0xFF));
    out.insert(out.end(), frame, frame + len);
    return out;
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

}  // namespace wirelink
