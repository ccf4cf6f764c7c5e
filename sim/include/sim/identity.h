#pragma once
// The vendor identity request every instrument of the suite answers: the PDU
// [0x41, 0x00, 0x00]. The identity comes in one of three layouts.
#include <string_view>

#include "sim/slave.h"

namespace sim {

enum class IdentityForm {
    kRaw8,            // the eight identity bytes themselves ("ZM..." instruments)
    kLengthFirst,     // a length byte, then the text
    kZeroThenLength,  // a zero byte, a length byte, then the text
};

// Installs the answer to the identity request; other requests of function
// 0x41 are refused as illegal data.
void AnswerIdentity(Slave& slave, IdentityForm form, std::string_view identity);

}  // namespace sim
