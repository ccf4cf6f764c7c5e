#pragma once
// Modbus TCP framing (the MBAP header), apart from any socket.
#include <cstddef>
#include <cstdint>

#include "framing.h"

namespace wirelink {

inline constexpr size_t kMbapHeaderSize = 6;  // transaction, protocol, length

// Transaction ids run 1, 2, .., 65535, 1, ...: over the whole range the
// header carries, so a reply of a request thousands of requests ago cannot
// name the current one.
inline constexpr int kLastTransactionId = 0xFFFF;
int NextTransactionId(int last);

// What the header of a reply announces: how many bytes follow it, or -1 when
// it cannot be a reply header (protocol id not 0, length too small or larger
// than any reply the link accepts), after which the stream is out of step.
int MbapBodyLength(const uint8_t* header, size_t maxBody);

// Judges a whole reply (header and the body it announced). Returns the body's
// length and copies it (unit id, function, data) to out when the transaction id
// is the expected one and it fits in capacity; otherwise 0.
int JudgeTcpReply(const uint8_t* reply, size_t len, int transaction, uint8_t* out, int capacity);

}  // namespace wirelink
