#pragma once
// A line's framing as one record of operations, chosen once when the link takes
// its parameters: Modbus RTU (CRC after the frame) or Modbus TCP (MBAP header
// before it). Everything here works on bytes only, so it is tested and fuzzed
// without a port.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "reply_length.h"

namespace wirelink {

// Where a reply stands after the bytes that arrived so far.
struct ReplyProgress {
    enum State {
        kNeedMore,      // not yet told: read until `length` bytes are there, then ask again
        kComplete,      // the reply is `length` bytes on the wire
        kUntilSilence,  // only a silence on the line ends it
        kOutOfStep,     // cannot be a reply the link accepts; what follows cannot be trusted either
    };
    State state;
    size_t length;  // kNeedMore, kComplete: bytes on the wire
};

struct Framing {
    size_t headerSize;  // bytes before the caller's frame
    size_t checkSize;   // bytes after it
    int maxRequest;     // longest frame (address, function, data) a request may carry
    int maxReplyFrame;  // longest frame a reply may carry
    // ReadComm's result when no whole reply came in time (the RTU hands back
    // its raw short counts through unwrap instead).
    int noReply;

    // The request on the wire. Framings that number their requests take the
    // next number from `transaction`.
    void (*wrap)(int& transaction, const uint8_t* frame, size_t len, std::vector<uint8_t>& wire);
    // How far the reply has come.
    ReplyProgress (*progress)(const uint8_t* data, size_t got, ReplyLength rule);
    // Checks what arrived and copies the caller's frame into out when it fits
    // in capacity. Result as CModbusR::ReadComm.
    int (*unwrap)(const uint8_t* data, size_t got, ReplyProgress where, int transaction, uint8_t* out, int capacity);
    // For framings that number their requests: whether a complete reply is
    // the one to request `transaction` (a late reply to an earlier one is
    // not). nullptr where a reply carries nothing that tells whose it is: a
    // late reply there can only be kept off the line before the next request.
    bool (*answers)(const uint8_t* data, size_t length, int transaction);
    // Whether a complete frame passed its check (the RTU CRC; a TCP frame
    // carries none).
    bool (*intact)(const uint8_t* data, size_t length);

    // The longest reply on the wire.
    size_t MaxReply() const { return headerSize + static_cast<size_t>(maxReplyFrame) + checkSize; }
};

extern const Framing kRtuFraming;
extern const Framing kMbapFraming;

}  // namespace wirelink
