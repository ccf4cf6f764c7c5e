// The K04 instruments as a plant would have them. The K04T77x: twelve input channels of every kind
// (universal analog inputs wired to current, voltage, RTD and thermocouple
// transmitters, a vacuum gauge, dedicated thermocouple and RTD inputs, a
// frequency input, a digital input and a channel fed over communication), the
// record settings with three record marks, and eight math channels, one of each
// math model. The compact models hold the same input channels (without the
// digital one where the model has none, with 120-byte blocks where it has no
// vacuum computation), some the record settings, none math channels. Written
// from the block layouts; every text is UTF-8.
#include <cstdint>
#include <span>

#include "k04_blocks.h"
#include "sim/personalities.h"

namespace sim::k04family {
namespace {

// Block types.
constexpr uint8_t kIndexEntryType = 12;
constexpr uint8_t kInputBlockType = 3;
constexpr uint8_t kRecordBlockType = 4;
constexpr uint8_t kMathBlockType = 18;
constexpr uint8_t kDescriptorType = 100;

constexpr uint16_t kIndexEntryLength = 16;
constexpr uint16_t kInputBlockLength = 132;
constexpr uint16_t kRecordBlockLength = 5042;
constexpr uint16_t kDescriptorLength = 124;
constexpr size_t kDescriptorMathCount = 114;

// One input channel: its index entry (kind, number) and its input block.
struct InputChannel {
    uint16_t kind;  // 0 universal, 1 thermocouple, 2 RTD, 3 frequency, 4 digital, 7 communication
    uint16_t number;
    const char* tag;                // at most 24 columns
    const char* unit;               // at most 12 columns
    uint16_t type;                  // 0 current, 1 voltage, 3 TC, 4 RTD, 6 frequency, 7 communication, 8 DI
    uint16_t signal;                // signal type code
    int16_t signalLow, signalHigh;  // x 10^(the signal type's decimals)
    int32_t scaleLow, scaleHigh;    // x 10^decimals
    uint16_t decimals;
    uint16_t burnout = 0;  // 0 flag, 1 minimum, 2 maximum, 3 hold
    uint16_t filter = 10;  // tenths of a second
    uint16_t cut = 0;      // tenths of a percent
    uint16_t squareRoot = 0;
    uint16_t vacuum = 0;  // 0 none, 1 linear
    uint16_t vacuumC = 0, vacuumK = 0, vacuumCDecimals = 0, vacuumKDecimals = 0;
};

// k of k·x + b is 1.000 and b is 0 on every channel.
constexpr InputChannel kInputs[] = {
    {.kind = 0,
     .number = 1,
     .tag = "FT-101",
     .unit = "m3/h",
     .type = 0,
     .signal = 100,
     .signalLow = 4000,
     .signalHigh = 20000,
     .scaleLow = 0,
     .scaleHigh = 2500,
     .decimals = 1,
     .cut = 5},
    {.kind = 0,
     .number = 2,
     .tag = "PT-102",
     .unit = "MPa",
     .type = 0,
     .signal = 100,
     .signalLow = 4000,
     .signalHigh = 20000,
     .scaleLow = 0,
     .scaleHigh = 1600,
     .decimals = 3,
     .filter = 5},
    {.kind = 0,
     .number = 3,
     .tag = "TT-103",
     .unit = "°C",
     .type = 4,
     .signal = 400,
     .signalLow = -2000,
     .signalHigh = 6500,
     .scaleLow = 0,
     .scaleHigh = 2000,
     .decimals = 1,
     .burnout = 2,
     .filter = 20},
    {.kind = 0,
     .number = 4,
     .tag = "TT-104",
     .unit = "°C",
     .type = 3,
     .signal = 503,
     .signalLow = -2700,
     .signalHigh = 13720,
     .scaleLow = 0,
     .scaleHigh = 12000,
     .decimals = 1,
     .burnout = 2},
    {.kind = 0,
     .number = 5,
     .tag = "锅炉液位",
     .unit = "%",
     .type = 1,
     .signal = 201,
     .signalLow = 1000,
     .signalHigh = 5000,
     .scaleLow = 0,
     .scaleHigh = 1000,
     .decimals = 1},
    {.kind = 0,
     .number = 6,
     .tag = "FT-106",
     .unit = "t/h",
     .type = 0,
     .signal = 100,
     .signalLow = 4000,
     .signalHigh = 20000,
     .scaleLow = 0,
     .scaleHigh = 4000,
     .decimals = 2,
     .cut = 10,
     .squareRoot = 1},
    // A linear vacuum gauge, p = 10 ^ [(U - 5.5) / 1.0], shown from 1.0E-3.0 to 1.0E+3.0.
    {.kind = 0,
     .number = 7,
     .tag = "VG-107",
     .unit = "Pa",
     .type = 1,
     .signal = 202,
     .signalLow = 0,
     .signalHigh = 10000,
     .scaleLow = -30,
     .scaleHigh = 30,
     .decimals = 1,
     .vacuum = 1,
     .vacuumC = 5500,
     .vacuumK = 1000,
     .vacuumCDecimals = 3,
     .vacuumKDecimals = 3},
    {.kind = 1,
     .number = 8,
     .tag = "TT-108",
     .unit = "°C",
     .type = 3,
     .signal = 500,
     .signalLow = -500,
     .signalHigh = 17690,
     .scaleLow = 0,
     .scaleHigh = 16000,
     .decimals = 1,
     .burnout = 2},
    {.kind = 2,
     .number = 9,
     .tag = "TT-109",
     .unit = "°C",
     .type = 4,
     .signal = 402,
     .signalLow = -500,
     .signalHigh = 1500,
     .scaleLow = -500,
     .scaleHigh = 1500,
     .decimals = 1,
     .burnout = 2},
    {.kind = 3,
     .number = 10,
     .tag = "ST-110",
     .unit = "Hz",
     .type = 6,
     .signal = 600,
     .signalLow = 0,
     .signalHigh = 10000,
     .scaleLow = 0,
     .scaleHigh = 10000,
     .decimals = 0,
     .filter = 0},
    {.kind = 4,
     .number = 11,
     .tag = "P-111 RUN",
     .unit = "",
     .type = 8,
     .signal = 610,
     .signalLow = 0,
     .signalHigh = 1,
     .scaleLow = 0,
     .scaleHigh = 1,
     .decimals = 0,
     .filter = 0},
    {.kind = 7,
     .number = 12,
     .tag = "AI-112",
     .unit = "kPa",
     .type = 7,
     .signal = 800,
     .signalLow = 0,
     .signalHigh = 1000,
     .scaleLow = 0,
     .scaleHigh = 1000,
     .decimals = 1},
};

Block IndexEntry(const InputChannel& channel) {
    Block entry(kIndexEntryLength, kIndexEntryType);
    entry.SetU16(8, channel.kind);
    entry.SetU16(10, channel.number);
    return entry;
}

Block InputBlock(const InputChannel& c, uint16_t length) {
    Block block(length, kInputBlockType);
    block.SetText(10, 48, c.tag);
    block.SetText(58, 24, c.unit);
    block.SetU16(82, c.type);
    block.SetU16(84, c.signal);
    block.SetS16(86, c.signalLow);
    block.SetS16(88, c.signalHigh);
    block.SetS32(92, c.scaleLow);
    block.SetS32(96, c.scaleHigh);
    block.SetU16(100, c.decimals);
    block.SetS16(102, 1000);  // k = 1.000
    block.SetU16(104, 3);
    block.SetS32(108, 0);  // b
    block.SetU16(112, c.burnout);
    block.SetU16(114, c.filter);
    block.SetU16(116, c.cut);
    block.SetU16(118, c.squareRoot);
    if (length < kInputBlockLength) return block;  // a model without vacuum computation
    block.SetU16(120, c.vacuum);
    block.SetU16(122, c.vacuumC);
    block.SetU16(124, c.vacuumK);
    block.SetU16(126, c.vacuumCDecimals);
    block.SetU16(128, c.vacuumKDecimals);
    return block;
}

struct RecordMark {
    const char* name;          // at most 10 columns
    const char* contents[10];  // at most 18 columns each
};

constexpr RecordMark kMarks[] = {
    {"Batch", {"Start", "Stop", "Sample taken", "Cleaning"}},
    {"Shift", {"Shift A", "Shift B", "Shift C"}},
    {"报警确认", {"已处理", "待处理"}},
};

Block RecordBlock() {
    Block block(kRecordBlockLength, kRecordBlockType);
    block.SetS16(8, 10);  // interval: 10 s
    block.SetU16(10, 1);  // average
    block.SetU16(12, 2);  // automatic backup at 2 o'clock
    block.SetU16(14, 1);  // overwrite the oldest data
    block.SetU16(16, 0);  // trigger: power-on
    block.SetText(52, 10, "BOILER1");
    constexpr size_t kMarksAt = 62, kMarkSize = 498;
    for (size_t m = 0; m < std::size(kMarks); ++m) {
        const size_t at = kMarksAt + m * kMarkSize;
        block.SetU16(at, 1);
        block.SetText(at + 2, 16, kMarks[m].name);
        for (size_t k = 0; k < 10 && kMarks[m].contents[k] != nullptr; ++k)
            block.SetText(at + 18 + k * 48, 48, kMarks[m].contents[k]);
    }
    return block;
}

// Math models.
enum MathModel : uint16_t { kFlow, kWaterHeat, kSteamHeat, kSum, kDifference, kMultiply, kAverage, kF0 };

// The head of a math channel: tag, unit, scale and model.
struct MathHead {
    const char* tag;
    const char* unit;
    uint16_t decimals;
    uint16_t enabled;
    int32_t scaleLow, scaleHigh;  // x 10^decimals
    MathModel model;
};

// A math block with its head and every sub-block's header; the fields of the
// model are filled by the caller. Channel fields hold positions in the input list.
Block MathBlock(const MathHead& head) {
    Block block(kMathBlockLength, kMathBlockType);
    for (const SubBlockPlace& sub : kMathSubBlocks) block.SetHeader(sub.at, sub.length, sub.type);
    block.SetText(8, 48, head.tag);
    block.SetText(56, 48, head.unit);
    block.SetU16(104, head.decimals);
    block.SetU16(106, head.enabled);
    block.SetS32(108, head.scaleLow);
    block.SetS32(112, head.scaleHigh);
    block.SetU16(116, head.model);
    return block;
}

// Steam through a corner-tapped orifice, compensated by pressure: flow FT-101,
// temperature TT-103, pressure PT-102.
Block SteamFlow() {
    Block b = MathBlock({"FQ-201", "t/h", 2, 1, 0, 5000, kFlow});
    b.SetU8(128, 0);       // orifice
    b.SetU8(129, 1);       // corner tapping
    b.SetU8(130, 3);       // pipe: 20#
    b.SetU8(131, 11);      // orifice plate: 1Cr18Ni9Ti
    b.SetU32(132, 10000);  // D20 100.00 mm
    b.SetU32(136, 6235);   // d20 62.35 mm
    b.SetU8(140, 2);
    b.SetU8(141, 2);
    b.SetU8(143, 1);  // square root in the instrument
    b.SetU8(154, 1);  // one segment in each table
    b.SetU32(280, 1);
    b.SetU32(336, 1);
    b.SetU8(448, 0);     // saturated steam
    b.SetU8(450, 1);     // pressure compensation
    b.SetU32(452, 101);  // local pressure 0.101 MPa
    b.SetU8(468, 3);
    b.SetU16(736, 0);  // flow: FT-101
    b.SetU16(738, 2);  // temperature: TT-103
    b.SetU16(740, 1);  // pressure: PT-102
    b.SetU8(742, 1);   // t/h
    b.SetU8(743, 2);
    b.SetS32(744, 1000);  // k 1.000
    b.SetU8(756, 3);
    b.SetU32(752, 5000);  // flow scale 50.00
    b.SetU32(760, 3000);  // common flow 30.00
    b.SetU8(758, 2);
    b.SetU16(772, 10000);  // over-range fill 100.00 %
    b.SetU8(776, 0);       // MPa
    return b;
}

Block WaterHeat() {
    Block b = MathBlock({"QH-202", "GJ/h", 3, 1, 0, 10000, kWaterHeat});
    b.SetU8(788, 2);     // supply: TT-103
    b.SetU8(789, 3);     // return: TT-104
    b.SetU8(790, 2);     // GJ/h
    b.SetU8(791, 1);     // heat difference
    b.SetU16(794, 200);  // make-up water 20.0 °C
    return b;
}

Block SteamHeat() {
    Block b = MathBlock({"QS-203", "MJ/h", 1, 1, 0, 50000, kSteamHeat});
    b.SetU8(788, 0);  // flow loop: FT-101
    b.SetU8(790, 1);  // MJ/h
    return b;
}

Block TwoOperands(const MathHead& head, uint16_t first, uint16_t second) {
    Block b = MathBlock(head);
    b.SetU16(804, first);
    b.SetU16(806, second);
    return b;
}

Block Sterilisation() {
    Block b = MathBlock({"F0-208", "min", 2, 1, 0, 10000, kF0});
    b.SetFloat(808, 121.1f);  // T0 °C
    b.SetFloat(812, 10.0f);   // Z °C
    b.SetU32(816, 60);        // interval
    b.SetU16(820, 0);         // cleared below T0
    b.SetU16(822, 2);         // temperature: TT-103
    return b;
}

}  // namespace

void WriteInstrument(Slave& slave, const InstrumentShape& shape) {
    // A model without digital channels has none wired.
    const auto wired = [&](const InputChannel& channel) { return shape.digital || channel.kind != 4; };
    ChainWriter index(slave.inputRegisters(), 0);
    for (const InputChannel& channel : kInputs)
        if (wired(channel)) index.Put(IndexEntry(channel).bytes);
    index.End();

    ChainWriter data(slave.holdingRegisters(), 0);
    for (const InputChannel& channel : kInputs)
        if (wired(channel)) data.Put(InputBlock(channel, shape.inputBlockLength).bytes);
    if (shape.record) data.Put(RecordBlock().bytes);
    if (!shape.math) {
        data.End();
        return;
    }

    const Block math[] = {
        SteamFlow(),
        WaterHeat(),
        SteamHeat(),
        TwoOperands({"FQ-SUM", "m3/h", 1, 1, 0, 5000, kSum}, 0, 5),
        TwoOperands({"DT-205", "°C", 1, 1, -1000, 1000, kDifference}, 2, 3),
        TwoOperands({"PW-206", "kW", 1, 0, 0, 10000, kMultiply}, 1, 4),
        TwoOperands({"TT-AVG", "°C", 1, 1, 0, 2000, kAverage}, 2, 3),
        Sterilisation(),
    };
    Block descriptor(kDescriptorLength, kDescriptorType);
    descriptor.SetU16(kDescriptorMathCount, static_cast<uint16_t>(std::size(math)));
    Store(slave.inputRegisters(), kDescriptorRegister, 0, descriptor.bytes);

    for (const Block& block : math) data.Put(block.bytes);
    data.End();
}

}  // namespace sim::k04family
