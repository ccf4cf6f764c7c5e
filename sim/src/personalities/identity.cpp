// The identity request of every instrument (sim/identity.h).
#include "sim/identity.h"

#include <algorithm>

namespace sim {

void AnswerIdentity(Slave& slave, IdentityForm form, std::string_view identity) {
    Bytes reply{0x41};
    // With the function byte, a zero and the length byte, 250 characters make 253 bytes, the
    // largest Modbus PDU.
    const auto length = static_cast<uint8_t>(std::min<size_t>(identity.size(), 250));
    if (form == IdentityForm::kZeroThenLength) reply.push_back(0);
    if (form != IdentityForm::kRaw8) reply.push_back(length);
    reply.insert(reply.end(), identity.begin(), identity.begin() + length);
    // The handler keeps its own copy of the reply, so the text behind `identity` need not outlive
    // this call.
    slave.setHandler(0x41, [reply](Slave&, const Bytes& pdu) -> std::optional<Bytes> {
        if (pdu.size() == 3 && pdu[1] == 0x00 && pdu[2] == 0x00) return reply;
        return ExceptionPdu(pdu[0], kIllegalDataValue);
    });
}

}  // namespace sim
