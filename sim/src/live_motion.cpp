#include "sim/live_motion.h"

#include <bit>
#include <cmath>
#include <mutex>
#include <span>

namespace sim {
namespace {

// How a live value lies in the registers.
enum class Form {
    kWord,            // one register, the instrument's raw word
    kFloatHighFirst,  // an IEEE float, high word first
    kFloatLowFirst,   // an IEEE float, low word first
    kCountLowFirst,   // a 32-bit count, low word first
    kCountHighFirst,  // a 32-bit count, high word first
};

// A value that swings around `centre` by `amplitude` once in `period` seconds
// (a wave), or that counts up by `amplitude` a second from `centre` (a ramp,
// period 0).
struct Motion {
    bool input;
    uint16_t address;
    Form form;
    double centre;
    double amplitude;
    double period;
    double phase = 0;
};

constexpr double kTwoPi = 6.283185307179586;

// ZM44744, input registers 101 onward: counts 0..30000 span the 4-20 mA and
// -5..5 V inputs (12 mA and 0 V at 15000), the thermocouple in tenths of a
// degree, the 0..400 Ohm input in counts of 0..30000 and the frequency in Hz.
// The switch, the open input and the word of no known type stand still.
constexpr Motion kZm44744[] = {
    {true, 101, Form::kWord, 15000, 6000, 300},       // 12 +- 3.2 mA
    {true, 102, Form::kWord, 15000, 6000, 420, 1.0},  // 0 +- 2 V
    {true, 103, Form::kWord, 2534, 300, 600, 2.0},    // 253.4 +- 30 'C
    {true, 106, Form::kWord, 22500, 6000, 540, 3.0},  // 300 +- 80 Ohm
    {true, 107, Form::kWord, 5000, 1500, 360, 4.0},   // 5000 +- 1500 Hz
};

// H7MD724, holding registers, floats high word first: the flow, pressure,
// temperatures, heat power and three small measures; the three totals count.
constexpr Motion kH7md724[] = {
    {false, 0, Form::kFloatHighFirst, 12.5, 3, 300},         {false, 2, Form::kFloatHighFirst, 3.25, 0.5, 420, 1.0},
    {false, 4, Form::kFloatHighFirst, 80.5, 8, 600, 2.0},    {false, 6, Form::kFloatHighFirst, 60.25, 6, 480, 3.0},
    {false, 10, Form::kFloatHighFirst, 42.75, 10, 360, 4.0}, {false, 34, Form::kFloatHighFirst, 0.5, 0.2, 240, 5.0},
    {false, 36, Form::kFloatHighFirst, 0.25, 0.1, 270, 6.0}, {false, 66, Form::kFloatHighFirst, 0.125, 0.05, 330, 0.5},
    {false, 8, Form::kCountHighFirst, 123456, 0.2, 0},       {false, 12, Form::kCountHighFirst, 7000, 0.1, 0},
    {false, 64, Form::kCountHighFirst, 300, 0.05, 0},
};

// W54N74x, input registers, low word first: the rate in m3/h (range 250) and
// the total in thousandths of a cubic metre, whole units at 107 and the
// thousandths at 109.
constexpr Motion kW54n74x[] = {
    {true, 99, Form::kFloatLowFirst, 10, 3, 300},
};
constexpr double kW54TotalStart = 123456;   // thousandths
constexpr double kW54TotalPerSecond = 2.8;  // about 10 m3/h

// Y8BS574, holding registers 0x26 onward, raw words the meter scales by its
// channel ratio: 220 +- 10 V, 2.25 +- 0.75 A, 115 +- 15 kW, 0.945 +- 0.045.
constexpr Motion kY8bs574[] = {
    {false, 0x26, Form::kWord, 22000, 1000, 300},
    {false, 0x27, Form::kWord, 150, 50, 420, 1.0},
    {false, 0x28, Form::kWord, 57500, 7500, 600, 2.0},
    {false, 0x29, Form::kWord, 94.5, 4.5, 480, 3.0},
};

std::span<const Motion> MotionsOf(std::string_view model) {
    if (model == "ZM44744") return kZm44744;
    if (model == "H7MD724") return kH7md724;
    if (model == "W54N74x") return kW54n74x;
    if (model == "Y8BS574") return kY8bs574;
    return {};
}

double ValueAt(const Motion& motion, double seconds) {
    if (motion.period <= 0) return motion.centre + std::floor(motion.amplitude * seconds);
    return motion.centre + motion.amplitude * std::sin(kTwoPi * seconds / motion.period + motion.phase);
}

void Put32(std::vector<LiveWord>& words, bool input, uint16_t address, uint32_t value, bool highFirst) {
    const auto high = static_cast<uint16_t>(value >> 16);
    const auto low = static_cast<uint16_t>(value & 0xFFFF);
    words.push_back({input, address, highFirst ? high : low});
    words.push_back({input, static_cast<uint16_t>(address + 1), highFirst ? low : high});
}

}  // namespace

std::vector<LiveWord> LiveWordsAt(std::string_view model, double seconds) {
    std::vector<LiveWord> words;
    for (const Motion& motion : MotionsOf(model)) {
        const double value = ValueAt(motion, seconds);
        switch (motion.form) {
            case Form::kWord:
                words.push_back({motion.input, motion.address, static_cast<uint16_t>(std::lround(value))});
                break;
            case Form::kFloatHighFirst:
            case Form::kFloatLowFirst:
                Put32(words, motion.input, motion.address, std::bit_cast<uint32_t>(static_cast<float>(value)),
                      motion.form == Form::kFloatHighFirst);
                break;
            case Form::kCountHighFirst:
            case Form::kCountLowFirst:
                Put32(words, motion.input, motion.address, static_cast<uint32_t>(value),
                      motion.form == Form::kCountHighFirst);
                break;
        }
    }
    if (model == "W54N74x") {
        const auto total = static_cast<uint32_t>(kW54TotalStart + std::floor(kW54TotalPerSecond * seconds));
        Put32(words, true, 107, total / 1000, false);
        Put32(words, true, 109, total % 1000, false);
    }
    return words;
}

void MoveLiveValues(Slave& slave, std::string_view model, double seconds) {
    const std::vector<LiveWord> words = LiveWordsAt(model, seconds);
    const std::lock_guard lock(slave.mutex());
    for (const LiveWord& word : words) {
        (word.input ? slave.inputRegisters() : slave.holdingRegisters())[word.address] = word.value;
    }
}

}  // namespace sim
