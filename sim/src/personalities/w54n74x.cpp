// The W54N74x flow meter.
//
// Memory map of this personality:
// - input registers 115 to 117: quantity, time base of the rate, total unit;
// - input registers 99 to 110: the live block (function 4): the rate as a
//   float at registers 99/100, the whole total at 107/108 and its thousandths
//   at 109/110, each 32-bit value with its low word first (byte order 0);
// - byte memory 0xF000 to 0xF005: the last clock set with function 0x30.
#include <bit>

#include "sim/identity.h"
#include "sim/personalities.h"

namespace {

constexpr size_t kClockAt = 0xF000;

// Low word first, each word big-endian: the meter's byte order 0.
void PutLowWordFirst(std::vector<uint16_t>& registers, uint16_t first, uint32_t value) {
    registers[first] = static_cast<uint16_t>(value & 0xFFFF);
    registers[first + 1] = static_cast<uint16_t>(value >> 16);
}

}  // namespace

namespace sim {

void ConfigureW54N74x(sim::Slave& slave) {
    {
        std::lock_guard lock(slave.mutex());
        auto& r = slave.inputRegisters();
        r[115] = 1;  // cubic metre
        r[116] = 2;  // per hour
        r[117] = 1;  // m3
        PutLowWordFirst(r, 99, std::bit_cast<uint32_t>(10.0f));
        PutLowWordFirst(r, 107, 123);
        PutLowWordFirst(r, 109, 456);
    }
    slave.setHandler(0x30, [](sim::Slave& s, const sim::Bytes& pdu) { return StoreCommonClock(s, pdu, kClockAt); });
    AnswerIdentity(slave, IdentityForm::kZeroThenLength, "W54N7412");
}

}  // namespace sim
