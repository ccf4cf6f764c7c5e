#pragma once
// Modbus RTU framing on a serial line, apart from any port so it can be tested
// and fuzzed on its own.
#include <cstddef>
#include <cstdint>

#include "framing.h"
#include "modbus_r.h"

namespace wirelink {

inline constexpr size_t kRtuCrcSize = 2;
// Largest RTU reply the link accepts: a 510-byte frame and its two CRC bytes.
inline constexpr size_t kMaxRtuReply = CModbusR::kMaxSerialFrame + kRtuCrcSize;

// How far the reply that begins with these bytes has come, as the rule tells
// its length; an exception reply is 5 bytes whatever the rule. A reply longer
// than kMaxRtuReply, stated or arrived, is out of step.
ReplyProgress RtuReplyProgress(const uint8_t* data, size_t got, ReplyLength rule);

// Whether a frame of at most kMaxRtuReply bytes ends with the CRC of the bytes before it.
bool RtuFrameIntact(const uint8_t* data, size_t len);

// Judges what arrived for one reply. Returns the frame's length without CRC and
// copies it to out when it is complete, passes its CRC and fits in capacity
// (bytes after a complete reply are line noise); returns 0, 1 or 2 unchanged
// for a count that short (out untouched); returns 0 for anything else
// (incomplete, out of step, bad CRC, too big for out).
int JudgeRtuReply(const uint8_t* data, size_t len, ReplyProgress where, uint8_t* out, int capacity);

}  // namespace wirelink
