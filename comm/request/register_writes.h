#pragma once
// The standard register write over request::Request: function 16 with its
// byte count, accepted only on the echo of the first register and the count.
#include <cstdint>

#include "request/request.h"

class CModbusR;

namespace request {

// Writes `bytes` bytes of register data (each register most significant byte
// first) from register `first` on, in frames of at most 80 registers, each
// with up to three tries (an echo of other registers is a failed try); why a
// frame failed, with the code of an exception reply, goes to *failure when
// that is not null.
// False when a frame fails (the frames before it stay written) or `bytes` is
// odd or non-positive (kInvalidRequest: nothing sent).
bool WriteHolding(CModbusR* link, uint16_t first, const uint8_t* data, int bytes, Failure* failure = nullptr);

}  // namespace request
