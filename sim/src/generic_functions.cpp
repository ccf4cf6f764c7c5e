/*
 * Answers the four register functions by checking a request PDU and then reading or writing the
 * slave's memories directly. InstallGenericFunctions puts the handlers into the slave's table;
 * they run with the memory lock already held, so they use the references and must not lock again.
 * Length and count are checked before the address range, and the checks come before the first
 * write, so a refused request changes nothing.
 */
#include "generic_functions.h"

namespace sim {
namespace {

constexpr size_t kMemorySize = 65536;
constexpr size_t kMaxReadCount = 125;   // 250 data bytes fit one reply
constexpr size_t kMaxWriteCount = 123;  // 246 data bytes fit one request

uint16_t Word(const Bytes& pdu, size_t at) { return static_cast<uint16_t>((pdu[at] << 8) | pdu[at + 1]); }

void AppendWord(Bytes& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

// The size_t parameters keep the sum from wrapping at 16 bits: first 65535 with count 2 gives
// 65537 and is refused, while count 1 gives 65536 and passes.
bool PassesEnd(size_t first, size_t count) { return first + count > kMemorySize; }

// Functions 3 and 4: function, first, count.
std::optional<Bytes> ReadRegisters(const std::vector<uint16_t>& memory, const Bytes& pdu) {
    const uint8_t function = pdu[0];
    if (pdu.size() != 5) return ExceptionPdu(function, kIllegalDataValue);
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    if (count == 0 || count > kMaxReadCount) return ExceptionPdu(function, kIllegalDataValue);
    if (PassesEnd(first, count)) return ExceptionPdu(function, kIllegalDataAddress);
    Bytes reply{function, static_cast<uint8_t>(count * 2)};
    for (size_t i = 0; i < count; ++i) AppendWord(reply, memory[first + i]);
    return reply;
}

// Function 6: function, register, value; the reply echoes the request.
std::optional<Bytes> WriteSingle(Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    // Needs no range check, since a 16-bit register number cannot pass the end of 65536 words.
    slave.holdingRegisters()[Word(pdu, 1)] = Word(pdu, 3);
    return pdu;
}

// Function 16: function, first, count, byte count, values; the reply is
// function, first, count.
std::optional<Bytes> WriteMultiple(Slave& slave, const Bytes& pdu) {
    const uint8_t function = pdu[0];
    if (pdu.size() < 6) return ExceptionPdu(function, kIllegalDataValue);
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    const size_t byteCount = pdu[5];
    // The count, the byte count and the real length must agree: count 2 needs a byte count of 4
    // and a PDU of 10 bytes.
    if (count == 0 || count > kMaxWriteCount || byteCount != count * 2u || pdu.size() != 6 + byteCount) {
        return ExceptionPdu(function, kIllegalDataValue);
    }
    if (PassesEnd(first, count)) return ExceptionPdu(function, kIllegalDataAddress);
    auto& memory = slave.holdingRegisters();
    for (size_t i = 0; i < count; ++i) memory[first + i] = Word(pdu, 6 + 2 * i);
    return Bytes(pdu.begin(), pdu.begin() + 5);
}

}  // namespace

void InstallGenericFunctions(Slave& slave) {
    slave.setHandler(3, [](Slave& s, const Bytes& pdu) { return ReadRegisters(s.holdingRegisters(), pdu); });
    slave.setHandler(4, [](Slave& s, const Bytes& pdu) { return ReadRegisters(s.inputRegisters(), pdu); });
    slave.setHandler(6, WriteSingle);
    slave.setHandler(16, WriteMultiple);
}

}  // namespace sim
