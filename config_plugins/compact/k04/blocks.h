#pragma once
// The typed blocks of the K04 family as the images hold them, whole, header
// included. Every multi-byte field is little-endian and sits at its defined
// offset (static_asserts below). The compact models hold shorter input blocks:
// the front of InputChannelBlock, the same fields at the same offsets.
#include <cstddef>
#include <cstdint>
#include <span>

#include "block_header.h"

namespace k04 {

// Type 12: one channel of the instrument.
struct ChannelIndexEntry {
    BlockHeader header;
    LeU16 kind;    // 0 universal analog, 1 thermocouple, 2 RTD, 3 frequency, 4 digital, 7 communication
    LeU16 number;  // shown as "%04d"
    uint8_t kept[4];
};
static_assert(sizeof(ChannelIndexEntry) == 16);
static_assert(offsetof(ChannelIndexEntry, kind) == 8 && offsetof(ChannelIndexEntry, number) == 10);

// Type 3: one input channel. Texts are zero-ended UTF-8 fields.
struct InputChannelBlock {
    BlockHeader header;
    uint8_t kept8[2];
    uint8_t tag[48];   // at most 24 columns
    uint8_t unit[24];  // at most 12 columns
    LeU16 channelType;
    LeU16 signalType;
    LeS16 signalLow;  // x 10^signalDecimals of the signal type
    LeS16 signalHigh;
    uint8_t kept90[2];
    LeS32 scaleLow;  // x 10^decimals
    LeS32 scaleHigh;
    LeU16 decimals;  // 0-3
    LeS16 k;         // linear adjustment k*x + b, x 10^kDecimals
    LeU16 kDecimals;
    uint8_t kept106[2];
    LeS32 b;               // x 10^decimals
    LeU16 burnout;         // 0 flag, 1 minimum, 2 maximum, 3 hold
    LeU16 filter;          // tenths of a second, 0-99
    LeU16 smallSignalCut;  // tenths of a percent, 0-100
    LeU16 squareRoot;
    // The vacuum fields: K04T77x and the models that keep its 132-byte block.
    LeU16 vacuumAlgorithm;  // 0 none, 1 linear, 2 segment
    LeU16 vacuumC;          // x 10^cDecimals
    LeU16 vacuumK;          // x 10^vacuumKDecimals
    LeU16 cDecimals;
    LeU16 vacuumKDecimals;
    uint8_t kept130[2];
};
static_assert(sizeof(InputChannelBlock) == 132);
static_assert(offsetof(InputChannelBlock, tag) == 10 && offsetof(InputChannelBlock, unit) == 58);
static_assert(offsetof(InputChannelBlock, channelType) == 82 && offsetof(InputChannelBlock, signalHigh) == 88);
static_assert(offsetof(InputChannelBlock, scaleLow) == 92 && offsetof(InputChannelBlock, decimals) == 100);
static_assert(offsetof(InputChannelBlock, k) == 102 && offsetof(InputChannelBlock, b) == 108);
static_assert(offsetof(InputChannelBlock, burnout) == 112 && offsetof(InputChannelBlock, vacuumAlgorithm) == 120);
static_assert(offsetof(InputChannelBlock, vacuumC) == 122 && offsetof(InputChannelBlock, vacuumKDecimals) == 128);

// The input block without its vacuum fields (K04T742, K04T749).
inline constexpr std::size_t kPlainInputBlockSize = offsetof(InputChannelBlock, vacuumAlgorithm);

struct RecordMark {
    LeU16 enable;
    uint8_t name[16];         // at most 10 columns
    uint8_t presets[10][48];  // each at most 18 columns
};
static_assert(sizeof(RecordMark) == 498);

// Type 4: record settings and ten record marks.
struct RecordBlock {
    BlockHeader header;
    LeS16 interval;    // seconds
    LeU16 dataType;    // 0 real-time, 1 average, 2 minimum, 3 maximum
    LeU16 autoBackup;  // 0 none, 1-24 hour of the backup
    LeU16 cyclic;      // overwrite the oldest data when full
    LeU16 trigger;     // 0 power-on, 1 manual, 2 alarm, 3 timed, 4 relay
    uint8_t kept18[34];
    uint8_t backupFolder[10];  // at most 8 columns
    RecordMark marks[10];
};
static_assert(sizeof(RecordBlock) == 5042);
static_assert(offsetof(RecordBlock, trigger) == 16 && offsetof(RecordBlock, backupFolder) == 52);
static_assert(offsetof(RecordBlock, marks) == 62);

// Type 18: one math channel, its 120-byte head and six sub-blocks at fixed
// places, each beginning with its own header.
struct MathChannelBlock {
    uint8_t head[120];       // its own header included
    uint8_t device[320];     // type 13
    uint8_t medium[36];      // type 14
    uint8_t gasOrOil[252];   // type 15
    uint8_t flow[52];        // type 16
    uint8_t heat[16];        // type 17
    uint8_t statistics[28];  // type 20
};
static_assert(sizeof(MathChannelBlock) == 824);

// Where a sub-block of a block lives inside the image's slot.
struct SubBlockSlot {
    uint8_t type;
    std::size_t offset;
    std::size_t size;
};

inline constexpr SubBlockSlot kMathSubBlocks[] = {
    {kMathDeviceBlock, offsetof(MathChannelBlock, device), sizeof(MathChannelBlock::device)},
    {kMathMediumBlock, offsetof(MathChannelBlock, medium), sizeof(MathChannelBlock::medium)},
    {kMathGasOilBlock, offsetof(MathChannelBlock, gasOrOil), sizeof(MathChannelBlock::gasOrOil)},
    {kMathFlowBlock, offsetof(MathChannelBlock, flow), sizeof(MathChannelBlock::flow)},
    {kMathHeatBlock, offsetof(MathChannelBlock, heat), sizeof(MathChannelBlock::heat)},
    {kMathStatisticsBlock, offsetof(MathChannelBlock, statistics), sizeof(MathChannelBlock::statistics)},
};
inline constexpr std::size_t kMathHeadBytes = sizeof(MathChannelBlock::head);

}  // namespace k04
