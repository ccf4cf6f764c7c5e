#include "rtu_framer.h"

#include "crc16.h"

namespace sim {
namespace {

// Longest RTU frame: address, 253 PDU bytes, check.
constexpr size_t kMaxFrame = 256;

// Functions whose requests carry their own length.
bool LengthFollowsFromFunction(uint8_t function) {
    return function == 3 || function == 4 || function == 6 || function == 16;
}

// Function 16 in the T-series form, without a byte count: address, function,
// first, count, values, check.
size_t ShortWriteLength(const Bytes& buffer) { return 8 + 2 * static_cast<size_t>(buffer[4] << 8 | buffer[5]); }

bool FramePasses(const Bytes& buffer, size_t length) {
    return buffer.size() >= length &&
           CrcMatches(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length)));
}

// The frame's length, once enough bytes have arrived to tell it. Function 16
// comes in two forms: the standard one with a byte count (9 + byte count) and
// the T-series one without it (8 + 2 * register count). When the byte after the
// register count could be either a byte count or data, the standard frame is
// one byte longer, and it is taken unless its check fails where the shorter
// one passes: a standard frame's first bytes pass the shorter check whenever
// its last value byte equals the low byte of the check before it, one write
// in 256. A T-series frame that ends there waits for more bytes or for the
// silence after it (Silence()).
std::optional<size_t> FixedLength(const Bytes& buffer) {
    if (buffer.size() < 2 || !LengthFollowsFromFunction(buffer[1])) return std::nullopt;
    if (buffer[1] != 16) return 8;
    if (buffer.size() < 7) return std::nullopt;
    const size_t withoutCount = ShortWriteLength(buffer);
    if (buffer[6] != withoutCount - 8) return withoutCount;
    if (FramePasses(buffer, withoutCount + 1) || !FramePasses(buffer, withoutCount)) return withoutCount + 1;
    return withoutCount;
}

RtuRequest ToRequest(const Bytes& frame) { return {frame[0], Bytes(frame.begin() + 1, frame.end() - 2)}; }

}  // namespace

std::vector<RtuRequest> RtuFramer::Receive(const uint8_t* data, size_t size) {
    buffer_.insert(buffer_.end(), data, data + size);
    std::vector<RtuRequest> requests;
    for (;;) {
        const std::optional<size_t> length = FixedLength(buffer_);
        if (!length || buffer_.size() < *length) break;
        const Bytes frame(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(*length));
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(*length));
        if (CrcMatches(frame)) requests.push_back(ToRequest(frame));
    }
    // No request is this long: it is noise, and keeping it would only grow.
    if (buffer_.size() > kMaxFrame) buffer_.clear();
    return requests;
}

std::optional<RtuRequest> RtuFramer::Silence() {
    Bytes frame;
    frame.swap(buffer_);
    if (frame.size() < 2 || !CrcMatches(frame)) return std::nullopt;
    // A frame of a length-carrying function that is still short is a fragment,
    // but for a T-series write whose first value could pass for a byte count:
    // the silence tells that it ended there.
    const bool shortWrite = frame[1] == 16 && frame.size() >= 7 && frame.size() == ShortWriteLength(frame);
    if (LengthFollowsFromFunction(frame[1]) && !shortWrite) return std::nullopt;
    return ToRequest(frame);
}

}  // namespace sim
