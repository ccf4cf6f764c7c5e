#pragma once
// Modbus RTU framing on a serial line, apart from any port so it can be tested
// and fuzzed on its own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wirelink {

// Largest RTU reply the link accepts: a 510-byte frame and its two CRC bytes.
inline constexpr size_t kMaxRtuReply = 512;

// The frame followed by its CRC, low byte first.
std::vector<uint8_t> BuildRtuRequest(const uint8_t* frame, size_t len);

// Length on the wire (CRC included) of the reply that begins with these bytes:
// > 0 once it can be told from the function code and byte count; 0 while more
// bytes are needed to tell; -1 for functions whose reply length the link cannot
// know (vendor functions), which end at a silence on the line.
int ExpectedRtuReplyLength(const uint8_t* data, size_t len);

// Judges what arrived for one reply. Returns the frame's length without CRC and
// copies it to out when it is complete, passes its CRC and fits in capacity;
// returns 0, 1 or 2 unchanged for a count that short (out untouched); returns 0
// for anything else (incomplete, overlong, bad CRC, too big for out).
int JudgeRtuReply(const uint8_t* data, size_t len, uint8_t* out, int capacity);

}  // namespace wirelink
