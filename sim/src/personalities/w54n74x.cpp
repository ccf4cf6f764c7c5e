// The W54N74x flow meter.
//
// Memory map of this personality:
// - input registers 115 to 117: quantity, time base of the rate, total unit;
// - input registers 99 to 110: the live block (function 4): the rate as a
//   float at registers 99/100, the whole total at 107/108 and its thousandths
//   at 109/110, each 32-bit value with its low word first (byte order 0);
// - byte memory 0xF000 to 0xF005: the last clock set with function 0x30;
// - holding registers 99 to 174: the configuration (functions 3 and 16), 32-bit
//   values low word first: m3/h, range 250.0000, zero correction -1.250,
//   sensor coefficient 1.23456, 50 mm, address 1, 9600 baud, correction on
//   with four points; 151 and 152 are the commands (zero adjustment, clear
//   the total), 0 until a command writes 1; the registers no page shows hold
//   0x0100 + register - 99.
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

        auto& h = slave.holdingRegisters();
        for (uint16_t reg = 99; reg <= 174; ++reg) h[reg] = static_cast<uint16_t>(0x0100 + reg - 99);
        h[115] = 1;  // m3
        h[116] = 2;  // per hour
        PutLowWordFirst(h, 139, 2500000);
        h[141] = 15;  // 1.5 %
        h[142] = 5;
        PutLowWordFirst(h, 145, static_cast<uint32_t>(-1250));
        PutLowWordFirst(h, 147, 123456);
        h[149] = 13;  // 50 mm
        h[150] = 0;
        h[151] = 0;
        h[152] = 0;
        h[153] = 1;
        h[154] = 30;
        h[155] = 0;
        h[156] = 1;
        h[157] = 3;  // 9600
        h[158] = 1;
        const uint32_t points[4] = {500, 1500, 3000, 6000};           // m/s x 1000
        const uint32_t coefficients[4] = {10100, 10050, 9980, 9950};  // x 10000
        for (uint16_t k = 0; k < 4; ++k) {
            PutLowWordFirst(h, static_cast<uint16_t>(159 + 4 * k), points[k]);
            PutLowWordFirst(h, static_cast<uint16_t>(161 + 4 * k), coefficients[k]);
        }
    }
    slave.setHandler(0x30, [](sim::Slave& s, const sim::Bytes& pdu) { return StoreCommonClock(s, pdu, kClockAt); });
    AnswerIdentity(slave, IdentityForm::kZeroThenLength, "W54N7412");
}

}  // namespace sim
