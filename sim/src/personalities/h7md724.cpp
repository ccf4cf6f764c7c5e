// The H7MD724 flow and heat computer.
//
// Memory map of this personality:
// - byte memory 0 to 1527: the configuration memory, read with function 0x23
//   (offset high, offset low, length) and answered as function, length, bytes;
// - holding registers 0 to 67: the live values (function 3), 32-bit words in
//   the byte order of configuration byte 1124 (here 1: big-endian);
// - byte memory 0xF000 to 0xF005: the last clock set with function 0x30
//   (0x01, year - 2000, month, day, hour, minute, second).
#include <bit>
#include <cstring>

#include "sim/identity.h"
#include "sim/personalities.h"

namespace {

using sim::Bytes;

constexpr size_t kConfigSize = 1528;
constexpr size_t kClockAt = 0xF000;

void PutLe32(std::vector<uint8_t>& memory, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) memory[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A 32-bit value as two big-endian registers, high word first.
void PutRegisters32(std::vector<uint16_t>& registers, uint16_t first, uint32_t value) {
    registers[first] = static_cast<uint16_t>(value >> 16);
    registers[first + 1] = static_cast<uint16_t>(value & 0xFFFF);
}

std::optional<Bytes> ConfigurationMemory(sim::Slave& slave, const Bytes& pdu) {
    if (pdu.size() != 4) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
    const size_t offset = static_cast<size_t>(pdu[1] << 8 | pdu[2]);
    const size_t length = pdu[3];
    if (length == 0 || length > 250) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
    if (offset + length > kConfigSize) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress);
    Bytes reply{0x23, static_cast<uint8_t>(length)};
    reply.insert(reply.end(), slave.byteMemory().begin() + static_cast<long>(offset),
                 slave.byteMemory().begin() + static_cast<long>(offset + length));
    return reply;
}

}  // namespace

namespace sim {

std::optional<Bytes> StoreCommonClock(sim::Slave& slave, const Bytes& pdu, size_t storeAt) {
    if (pdu.size() != 8 || pdu[1] != 0x01) return sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue);
    std::memcpy(slave.byteMemory().data() + storeAt, pdu.data() + 2, 6);
    return Bytes{0x30, 0x01};
}

void ConfigureH7MD724(sim::Slave& slave) {
    {
        std::lock_guard lock(slave.mutex());
        auto& m = slave.byteMemory();
        m[0] = 5;  // measuring kind: frequency
        // Analog records of channels 1 to 3: unit index, decimals, range low and high.
        const struct {
            uint8_t unit;
            uint8_t decimals;
            int32_t low;
            int32_t high;
        } analog[3] = {{2, 1, 0, 50000}, {7, 2, -5000, 15000}, {7, 2, -5000, 15000}};
        for (int k = 1; k <= 3; ++k) {
            const size_t at = 216 + 120 * static_cast<size_t>(k);
            m[at] = analog[k - 1].unit;
            m[at + 7] = analog[k - 1].decimals;
            PutLe32(m, at + 24, static_cast<uint32_t>(analog[k - 1].low));
            PutLe32(m, at + 28, static_cast<uint32_t>(analog[k - 1].high));
        }
        m[696] = 12;  // flow unit m3/h
        m[697] = 2;
        PutLe32(m, 724, 100000);  // flow range high 1000.00
        m[817] = 2;               // energy unit GJ/h
        m[819] = 3;
        m[821] = 2;                // heat and cold
        PutLe32(m, 828, 5000000);  // energy range high 5000.000
        const uint8_t number[6] = {1, 2, 10, 15, 0x31, 0x32};
        std::memcpy(m.data() + 896, number, sizeof number);
        // Limit blocks of the channels 0, 4, 2, 3, 5: decimals of upper and lower
        // value, then upper and lower value.
        for (size_t b = 0; b < 5; ++b) {
            const size_t at = 928 + 32 * b;
            m[at] = 1;
            m[at + 1] = 2;
            PutLe32(m, at + 8, static_cast<uint32_t>(900 + 10 * b));
            PutLe32(m, at + 12, static_cast<uint32_t>(-(100 + static_cast<int>(b))));
        }
        m[1121] = 0x5A;
        m[1124] = 1;  // 32-bit live values high word first
        // Live values: w0..w7 floats at byte offsets 0, 4, 8, 12, 20, 68, 72, 132,
        // w8..w10 integers at 16, 24, 128 (register = byte offset / 2).
        auto& r = slave.holdingRegisters();
        const struct {
            uint16_t reg;
            float value;
        } floats[8] = {{0, 12.5f},   {2, 3.25f}, {4, 80.5f},  {6, 60.25f},
                       {10, 42.75f}, {34, 0.5f}, {36, 0.25f}, {66, 0.125f}};
        for (const auto& f : floats) PutRegisters32(r, f.reg, std::bit_cast<uint32_t>(f.value));
        PutRegisters32(r, 8, 123456);  // w8: flow total, whole units
        PutRegisters32(r, 12, 7000);   // w9: heat total
        PutRegisters32(r, 64, 300);    // w10: cold total
    }
    slave.setHandler(0x23, ConfigurationMemory);
    slave.setHandler(0x30, [](sim::Slave& s, const Bytes& pdu) { return StoreCommonClock(s, pdu, kClockAt); });
    AnswerIdentity(slave, IdentityForm::kLengthFirst, "ZJH7MD724102");
}

}  // namespace sim
