// The ZM44744 input instrument: eight channels (group counts 4, 4, 0, 0, 0).
//
// Memory map of this personality:
// - byte memory 0x0000: the product code that Read Device Identification
//   (function 43, MEI 14, read code 4, object 1) reports, zero-terminated;
// - holding registers 0 to 10: the 11 registers of function 0x64 (block A; the
//   seven section counts are registers 4 to 10, of which the instrument module
//   reads the first five as group counts);
// - holding registers 0x100 onward: the configuration area function 0x66 reads
//   from its register 0 and function 0x67 writes (4 head words, then one
//   signal code per channel; codes 1000 and 207 are no code the configuration
//   knows);
// - input registers 101 onward: one live word per channel (function 4);
// - byte memory 0x1000 onward: discrete input i, 0 or 1 (function 2);
// - byte memory 0x0100 to 0x0105: the last clock frame written with 0x66
//   (year - 2000, month, day, hour, minute, second).
#include <cstring>

#include "sim/identity.h"
#include "sim/personalities.h"

namespace {

using sim::Bytes;

constexpr size_t kProductCodeAt = 0x0000;
constexpr size_t kProductCodeMax = 32;
constexpr uint16_t kConfigAreaAt = 0x100;
constexpr size_t kClockAt = 0x0100;
constexpr size_t kDiscreteInputsAt = 0x1000;

uint16_t Word(const Bytes& pdu, size_t at) { return static_cast<uint16_t>(pdu[at] << 8 | pdu[at + 1]); }

// A read in the standard form (function, first, count) from holding registers
// starting at `base`.
std::optional<Bytes> ReadArea(sim::Slave& slave, const Bytes& pdu, uint16_t base) {
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    if (count == 0 || count > 125) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
    if (size_t{base} + first + count > 0x10000) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress);
    Bytes reply{pdu[0], static_cast<uint8_t>(2 * count)};
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t value = slave.holdingRegisters()[base + first + i];
        reply.push_back(static_cast<uint8_t>(value >> 8));
        reply.push_back(static_cast<uint8_t>(value & 0xFF));
    }
    return reply;
}

std::optional<Bytes> Identification(sim::Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 4 || pdu[1] != 0x0E) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
    if (pdu[2] != 0x04 || pdu[3] != 0x01) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress);
    const auto* code = reinterpret_cast<const char*>(slave.byteMemory().data() + kProductCodeAt);
    const size_t length = strnlen(code, kProductCodeMax);
    // MEI type, read code, conformity level, more follows, next object, number
    // of objects, then the object: id, length, value.
    Bytes reply{0x2B, 0x0E, 0x04, 0x01, 0x00, 0x00, 0x01, 0x01, static_cast<uint8_t>(length)};
    reply.insert(reply.end(), code, code + length);
    return reply;
}

std::optional<Bytes> VendorArea(sim::Slave& slave, const Bytes& pdu) {
    if (pdu.size() == 5) return ReadArea(slave, pdu, kConfigAreaAt);
    // The clock frame: 0x66, 0x02, 0x06 and six calendar bytes.
    if (pdu.size() == 9 && pdu[1] == 0x02 && pdu[2] == 0x06) {
        std::memcpy(slave.byteMemory().data() + kClockAt, pdu.data() + 3, 6);
        return Bytes{0x66, 0x02, 0x06};
    }
    return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
}

// Writes the configuration area in the standard form (function, first, count,
// words) and acknowledges with a zero status.
std::optional<Bytes> WriteArea(sim::Slave& slave, const Bytes& pdu) {
    if (pdu.size() < 5) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    if (count == 0 || count > 125 || pdu.size() != 5 + 2 * size_t{count})
        return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
    if (size_t{kConfigAreaAt} + first + count > 0x10000) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress);
    for (uint16_t i = 0; i < count; ++i) slave.holdingRegisters()[kConfigAreaAt + first + i] = Word(pdu, 5 + 2 * i);
    return Bytes{pdu[0], 0x00};
}

std::optional<Bytes> DiscreteInputs(sim::Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 5) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
    const uint16_t first = Word(pdu, 1);
    const uint16_t count = Word(pdu, 3);
    if (count == 0 || count > 2000) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
    if (kDiscreteInputsAt + first + count > 0x10000) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress);
    Bytes reply{0x02, static_cast<uint8_t>((count + 7) / 8)};
    reply.resize(2 + (count + 7) / 8, 0);
    for (uint16_t i = 0; i < count; ++i)
        if (slave.byteMemory()[kDiscreteInputsAt + first + i] != 0)
            reply[2 + i / 8] |= static_cast<uint8_t>(1 << (i % 8));
    return reply;
}

}  // namespace

namespace sim {

void ConfigureZM44744(sim::Slave& slave) {
    {
        std::lock_guard lock(slave.mutex());
        std::memcpy(slave.byteMemory().data() + kProductCodeAt, "ZM447", 6);
        // Block A: four words before the counts, then the seven section counts.
        const uint16_t blockA[11] = {0x0102, 0x0304, 0x0506, 0x0708, 4, 4, 0, 0, 0, 0, 0};
        for (uint16_t i = 0; i < 11; ++i) slave.holdingRegisters()[i] = blockA[i];
        // Block B: four head words, then the signal types of the eight channels.
        const uint16_t blockB[12] = {0x2122, 0x2324, 0x2526, 0x2728, 100, 200, 400, 1000, 101, 300, 600, 207};
        for (uint16_t i = 0; i < 12; ++i) slave.holdingRegisters()[kConfigAreaAt + i] = blockB[i];
        // Live words: 15000 counts (4-20 mA: 12 mA), 15000 (-5..5 V: 0 V), 253.4 'C
        // as 2534, switch 1, 0x8170 (open input), 30000 (0..400 Ohm: 400),
        // 5000 Hz, and a word on a type without table entry.
        const uint16_t live[8] = {15000, 15000, 2534, 1, 0x8170, 30000, 5000, 777};
        for (uint16_t i = 0; i < 8; ++i) slave.inputRegisters()[101 + i] = live[i];
        const uint8_t bits[8] = {1, 0, 1, 1, 0, 0, 0, 1};
        std::memcpy(slave.byteMemory().data() + kDiscreteInputsAt, bits, sizeof bits);
    }
    slave.setHandler(0x2B, Identification);
    slave.setHandler(0x64, [](sim::Slave& s, const Bytes& pdu) -> std::optional<Bytes> {
        if (pdu.size() != 5) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
        return ReadArea(s, pdu, 0);
    });
    slave.setHandler(0x66, VendorArea);
    slave.setHandler(0x67, WriteArea);
    slave.setHandler(0x02, DiscreteInputs);
    AnswerIdentity(slave, IdentityForm::kRaw8, "ZM447441");
}

}  // namespace sim
