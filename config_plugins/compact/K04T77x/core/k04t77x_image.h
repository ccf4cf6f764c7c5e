#pragma once
// The K04T77x configuration image: the blocks of the instrument's chains that
// the plug-in understands, copied byte for byte into one 38340-byte record with
// their chain positions and changed marks. The online-mode configuration file
// of the host is exactly this record. Every multi-byte field is little-endian
// and every field sits at its defined offset (static_asserts below), whatever
// the compiler's layout rules.
//
// What is present is derived from the blocks the image actually holds (a
// header of the right type and a usable length), never from the firmware
// version or a count alone: a page offers no slot for an absent block and a
// download never writes one.
#include <cstddef>
#include <cstdint>

#include "block_header.h"
#include "dev_manager_interface.h"
#include "le_fields.h"

namespace k04t77x {

using k04::BlockHeader;
using k04::LeS16;
using k04::LeS32;
using k04::LeU16;
using k04::LeU32;

inline constexpr int kMaxInputs = 128;
inline constexpr int kMaxMath = 16;

// Type 12: one channel of the instrument.
struct ChannelIndexEntry {
    BlockHeader header;
    LeU16 kind;    // 0 universal analog, 1 thermocouple, 2 RTD, 3 frequency, 4 digital, 7 communication
    LeU16 number;  // shown as "%04d"
    uint8_t kept[4];
};
static_assert(sizeof(ChannelIndexEntry) == 16);
static_assert(offsetof(ChannelIndexEntry, kind) == 8 && offsetof(ChannelIndexEntry, number) == 10);

// Index entries of these kinds are input channels; others are not kept.
bool IsInputKind(uint16_t kind);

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
static_assert(offsetof(InputChannelBlock, burnout) == 112 && offsetof(InputChannelBlock, vacuumC) == 122);
static_assert(offsetof(InputChannelBlock, vacuumKDecimals) == 128);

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
static_assert(offsetof(MathChannelBlock, device) == 120 && offsetof(MathChannelBlock, medium) == 440);
static_assert(offsetof(MathChannelBlock, gasOrOil) == 476 && offsetof(MathChannelBlock, flow) == 728);
static_assert(offsetof(MathChannelBlock, heat) == 780 && offsetof(MathChannelBlock, statistics) == 796);

// Where a math sub-block of `type` lives inside MathChannelBlock: offset and
// size; size 0 for a type that has no place.
struct SubBlockSlot {
    size_t offset;
    size_t size;
};
SubBlockSlot MathSubBlockSlot(uint8_t type);

struct K04T77xImage {
    LeU32 inputCount;                // kept index entries, 0-128
    LeU32 inputPos[kMaxInputs];      // data-chain offset of each input block
    LeU32 inputChanged[kMaxInputs];  // 1: edited since the last download
    ChannelIndexEntry index[kMaxInputs];
    InputChannelBlock inputs[kMaxInputs];
    LeU32 recordPos;
    LeU32 recordChanged;
    RecordBlock record;
    uint8_t padding[2];
    LeU32 mathCount;  // 0-16
    LeU32 mathPos[kMaxMath];
    LeU32 mathChanged[kMaxMath];
    MathChannelBlock math[kMaxMath];
};
static_assert(sizeof(K04T77xImage) == 38340);
static_assert(alignof(K04T77xImage) == 1);
static_assert(offsetof(K04T77xImage, inputPos) == 4 && offsetof(K04T77xImage, inputChanged) == 516);
static_assert(offsetof(K04T77xImage, index) == 1028 && offsetof(K04T77xImage, inputs) == 3076);
static_assert(offsetof(K04T77xImage, recordPos) == 19972 && offsetof(K04T77xImage, recordChanged) == 19976);
static_assert(offsetof(K04T77xImage, record) == 19980 && offsetof(K04T77xImage, mathCount) == 25024);
static_assert(offsetof(K04T77xImage, mathPos) == 25028 && offsetof(K04T77xImage, mathChanged) == 25092);
static_assert(offsetof(K04T77xImage, math) == 25156);

inline constexpr int kImageSize = sizeof(K04T77xImage);

// Blocks held: a header of the block's type with a length of more than a
// header. Input slot i counts only below inputCount (and 128), math slot j only
// below mathCount (and 16).
bool InputHeld(const K04T77xImage& image, int slot);
bool RecordHeld(const K04T77xImage& image);
bool MathHeld(const K04T77xImage& image, int slot);
// The input channels a page may offer: the leading held input slots.
int HeldInputCount(const K04T77xImage& image);
int HeldMathCount(const K04T77xImage& image);

// Changed marks, set by the pages after an edit; false (and nothing marked)
// for a slot that holds no block.
bool MarkInputChanged(K04T77xImage& image, int slot);
bool MarkRecordChanged(K04T77xImage& image);
bool MarkMathChanged(K04T77xImage& image, int slot);

// Page kinds, in the order the host's page indexes count them.
enum PageKind : int { kInputPage = 0, kMathPage = 1, kRecordPage = 2 };

// The configuration object every page points at.
class CK04T77xCfg : public CQZConfig {
public:
    K04T77xImage image{};
};

}  // namespace k04t77x
