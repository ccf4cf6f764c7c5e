// The K04 family's vendor block protocol and its instruments: the K04T77x and
// the compact K04T774, K04N74x, K04T742 and K04T749.
//
// Memory map of this personality (every space in 16-bit registers; a byte
// offset B of a space is register B/2, each word sent high byte first):
// - the identity (function 0x41, sub-function 0): kIdentity;
// - input registers 0x0000-0x7FFF: the index chain (function 0x41, sub-function 1);
// - input registers 0x8000 onward: the device descriptor (function 0x64);
// - holding registers 0x0000-0x7FFF: the data chain (0x66 read, 0x67 write);
// - byte memory 0x0000-0x0053: the 84 data bytes of the last gas composition
//   written with 0x68, as received.
//
// The memories are filled by k04_instrument.cpp (the instrument a plant would
// have) or k04_hostile.cpp (payloads of a pattern, for tests of what a reader
// must survive).
#include <algorithm>

#include "k04_blocks.h"
#include "sim/personalities.h"

namespace sim {
namespace k04family {
namespace {

constexpr uint16_t kSpaceRegisters = 0x8000;
constexpr uint16_t kMaxRegistersPerRead = 125;
constexpr size_t kGasDataBytes = 84;

uint16_t Word(const Bytes& pdu, size_t at) { return static_cast<uint16_t>(pdu[at] << 8 | pdu[at + 1]); }

// A read of `count` registers from `first` of a space that begins at `base`
// of `memory`; the reply starts with `head` (function and any echoed bytes).
std::optional<Bytes> ReadSpace(const std::vector<uint16_t>& memory, uint32_t base, uint16_t first, uint16_t count,
                               Bytes head, uint8_t function) {
    if (count == 0 || count > kMaxRegistersPerRead) return ExceptionPdu(function, kIllegalDataValue);
    if (uint32_t{first} + count > kSpaceRegisters) return ExceptionPdu(function, kIllegalDataAddress);
    head.push_back(static_cast<uint8_t>(2 * count));
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t value = memory[base + first + i];
        head.push_back(static_cast<uint8_t>(value >> 8));
        head.push_back(static_cast<uint8_t>(value & 0xFF));
    }
    return head;
}

}  // namespace

// 0x41: function, sub-function 1, first, count -> function, sub-function, byte count, words;
// function, sub-function 0, 0 -> function and the 8 bytes of the identity.
std::optional<Bytes> ReadIndexChain(Slave& slave, const Bytes& pdu) {
    if (pdu == Bytes{0x41, 0x00, 0x00}) {
        Bytes reply{pdu[0]};
        reply.insert(reply.end(), std::begin(kIdentity), std::end(kIdentity) - 1);
        return reply;
    }
    if (pdu.size() != 6 || pdu[1] != 0x01) return ExceptionPdu(pdu[0], kIllegalDataValue);
    return ReadSpace(slave.inputRegisters(), 0, Word(pdu, 2), Word(pdu, 4), Bytes{pdu[0], pdu[1]}, pdu[0]);
}

// 0x64: function, first, count -> function, byte count, words.
std::optional<Bytes> ReadDescriptor(Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    return ReadSpace(slave.inputRegisters(), kDescriptorRegister, Word(pdu, 1), Word(pdu, 3), Bytes{pdu[0]}, pdu[0]);
}

// 0x66: function, first, count -> function, byte count, words.
std::optional<Bytes> ReadDataChain(Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    return ReadSpace(slave.holdingRegisters(), 0, Word(pdu, 1), Word(pdu, 3), Bytes{pdu[0]}, pdu[0]);
}

// 0x67: function, first, count, words (no byte count) -> function, 0.
std::optional<Bytes> WriteDataChain(Slave& slave, const Bytes& pdu) {
    if (pdu.size() < 5) return ExceptionPdu(pdu[0], kIllegalDataValue);
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    if (count == 0 || count > kMaxRegistersPerRead || pdu.size() != 5 + 2 * size_t{count})
        return ExceptionPdu(pdu[0], kIllegalDataValue);
    if (uint32_t{first} + count > kSpaceRegisters) return ExceptionPdu(pdu[0], kIllegalDataAddress);
    for (uint16_t i = 0; i < count; ++i) slave.holdingRegisters()[first + i] = Word(pdu, 5 + 2 * size_t{i});
    return Bytes{pdu[0], 0x00};
}

// 0x68: function, 0x05, 84, 21 big-endian u32 shares -> function, 0.
std::optional<Bytes> WriteGasComposition(Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 3 + kGasDataBytes || pdu[1] != 0x05 || pdu[2] != kGasDataBytes)
        return ExceptionPdu(pdu[0], kIllegalDataValue);
    std::copy(pdu.begin() + 3, pdu.end(), slave.byteMemory().begin());
    return Bytes{pdu[0], 0x00};
}

void Install(Slave& slave) {
    slave.setHandler(0x41, ReadIndexChain);
    slave.setHandler(0x64, ReadDescriptor);
    slave.setHandler(0x66, ReadDataChain);
    slave.setHandler(0x67, WriteDataChain);
    slave.setHandler(0x68, WriteGasComposition);
}

}  // namespace k04family

namespace {

void ConfigureK04(Slave& slave, const k04family::InstrumentShape& shape) {
    k04family::Install(slave);
    std::lock_guard<std::mutex> lock(slave.mutex());
    k04family::WriteInstrument(slave, shape);
}

}  // namespace

void ConfigureK04T77x(Slave& slave) { ConfigureK04(slave, k04family::kK04T77xShape); }
void ConfigureK04T774(Slave& slave) { ConfigureK04(slave, {132, true, false, false}); }
void ConfigureK04N74x(Slave& slave) { ConfigureK04(slave, {132, true, true, false}); }
void ConfigureK04T742(Slave& slave) { ConfigureK04(slave, {120, false, false, false}); }
void ConfigureK04T749(Slave& slave) { ConfigureK04(slave, {120, true, false, false}); }

void ConfigureK04T77xHostile(Slave& slave) {
    k04family::Install(slave);
    std::lock_guard<std::mutex> lock(slave.mutex());
    k04family::WriteHostileFixture(slave);
}

}  // namespace sim
