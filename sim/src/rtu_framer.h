#pragma once
// Cuts the byte stream of a serial line into Modbus RTU request frames.
//
// The length of a request is known from its first bytes for functions 3, 4, 6
// (8 bytes) and 16 (9 + byte count, or 8 + 2 * register count in the T-series
// form without a byte count). Any other function (vendor functions) ends
// when the line falls silent and the bytes so far pass the check, as does a
// function 16 request that could be of either form and passes as the shorter.
// Silence also drops whatever is left over, so junk never sticks to the next
// request.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/slave.h"

namespace sim {

// A request that passed the check: the address and the PDU.
struct RtuRequest {
    uint8_t address = 0;
    Bytes pdu;
};

class RtuFramer {
public:
    // Adds received bytes; returns the requests they complete, in order.
    // Frames failing the check are dropped silently.
    std::vector<RtuRequest> Receive(const uint8_t* data, size_t size);

    // The line has been quiet for the inter-frame silence: completes a pending
    // frame of unknown length if it passes the check, and forgets the rest.
    std::optional<RtuRequest> Silence();

    // Bytes are waiting for more bytes or for silence.
    bool Pending() const { return !buffer_.empty(); }

private:
    std::vector<uint8_t> buffer_;
};

}  // namespace sim
