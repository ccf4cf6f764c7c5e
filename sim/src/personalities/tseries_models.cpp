// The T-series instruments: the register blocks of each layout, and one row per
// model. Every T-series instrument reads in frames of up to 120 registers and
// writes without the byte-count byte; the instruments of short write frames
// take 48 registers a frame.
#include <array>

#include "register_instrument.h"

namespace sim::registers {
namespace {

constexpr uint16_t kHardware = 40400;
constexpr uint16_t kDeviceInfo = 46400;

// T6BS: six card slots; the new generation adds the block at 49000, and each
// generation commits at its own register.
constexpr Block kT6BSOld[] = {
    {40000, 20},  {40200, 20}, {kHardware, 84, true}, {40600, 2304}, {43600, 1344}, {45400, 128}, {45600, 636},
    {46600, 292}, {47000, 8},  {47200, 36},           {48000, 1024},
};
constexpr Block kT6BSNew[] = {
    {40000, 20},  {40200, 20}, {kHardware, 84, true}, {40600, 2304}, {43600, 1344}, {45400, 128}, {45600, 636},
    {46600, 292}, {47000, 8},  {47200, 36},           {48000, 1024}, {49000, 2208},
};

// T3BS, by image form: A (a 24-byte system block), B and C (the same blocks;
// C only places them differently), D to F of the old generation, G with the
// short communication and device-information blocks. Forms A to C also
// carry the calibration block.
constexpr Block kT3BSFormA[] = {
    {40000, 24},  {40200, 20}, {kHardware, 24, true}, {40600, 800},
    {42600, 448}, {43400, 64}, {43600, 252},          {43800, 172},
    {44000, 8},   {44200, 40}, {44400, 1600},         {kDeviceInfo, 128, true},
    {48000, 736},
};
constexpr Block kT3BSFormB[] = {
    {40000, 20},  {40200, 20}, {kHardware, 24, true}, {40600, 800},
    {42600, 448}, {43400, 64}, {43600, 252},          {43800, 172},
    {44000, 8},   {44200, 40}, {44400, 1600},         {kDeviceInfo, 128, true},
    {48000, 736},
};
constexpr Block kT3BSFormD[] = {
    {40000, 20},  {40200, 20}, {kHardware, 24, true}, {40600, 768},
    {42600, 448}, {43400, 32}, {43600, 252},          {43800, 172},
    {44000, 8},   {44200, 40}, {44400, 1600},         {kDeviceInfo, 128, true},
};
constexpr Block kT3BSFormE[] = {
    {40000, 20},  {40200, 20}, {kHardware, 24, true}, {40600, 768},
    {42600, 448}, {43400, 64}, {43600, 252},          {43800, 172},
    {44000, 8},   {44200, 40}, {44400, 1600},         {kDeviceInfo, 128, true},
};
constexpr Block kT3BSFormF[] = {
    {40000, 20},  {40200, 20}, {kHardware, 24, true}, {40600, 800},
    {42600, 448}, {43400, 64}, {43600, 252},          {43800, 172},
    {44000, 8},   {44200, 40}, {44400, 1600},         {kDeviceInfo, 128, true},
};
constexpr Block kT3BSFormG[] = {
    {40000, 20},  {40200, 20}, {kHardware, 24, true}, {40600, 768},
    {42600, 448}, {43400, 32}, {43600, 252},          {43800, 172},
    {44000, 8},   {44200, 8},  {44400, 1600},         {kDeviceInfo, 64, true},
};

// T3HS and T9HS, by register layout (L3 has L2's blocks; it only places its
// print block differently). No device-information block.
constexpr Block kT3HSL1[] = {
    {40000, 24},  {40200, 6}, {kHardware, 24, true}, {40600, 768},  {42600, 384}, {43400, 64}, {43600, 200},
    {43800, 172}, {44000, 8}, {44200, 40},           {44400, 1024},
};
constexpr Block kT3HSL2[] = {
    {40000, 20},  {40200, 6}, {kHardware, 24, true}, {40600, 768},  {42600, 384}, {43400, 64}, {43600, 200},
    {43800, 172}, {44000, 8}, {44200, 40},           {44400, 1024},
};
constexpr Block kT3HSL4[] = {
    {40000, 20}, {40200, 6}, {kHardware, 24, true}, {40600, 768}, {42600, 384}, {43400, 32}, {43600, 200}, {43800, 172},
    {44000, 8},  {44200, 8}, {44400, 1024},
};
constexpr Block kT3HSL5[] = {
    {40000, 20}, {40200, 4}, {kHardware, 24, true}, {40600, 768}, {42600, 384}, {43400, 32}, {43600, 200}, {43800, 172},
    {44000, 8},  {44200, 8}, {44400, 1024},
};

// T7BS: four inputs of 56 bytes (T7BS740, T7BS743) or of 48.
constexpr Block kT7BS56[] = {
    {40000, 20},
    {40200, 20},
    {kHardware, 24, true},
    {40600, 224},
    {42600, 112},
    {43400, 8},
    {43600, 108},
    {43800, 84},
    {44000, 8},
    {44200, 8},
    {kDeviceInfo, 64, true},
};
constexpr Block kT7BS48[] = {
    {40000, 20},
    {40200, 20},
    {kHardware, 24, true},
    {40600, 192},
    {42600, 112},
    {43400, 8},
    {43600, 108},
    {43800, 84},
    {44000, 8},
    {44200, 8},
    {kDeviceInfo, 64, true},
};

// T9BS, by image layout. No device-information block.
constexpr Block kT9BS548[] = {
    {40000, 20}, {40200, 20},  {kHardware, 24, true}, {40600, 768}, {42600, 448},
    {43400, 32}, {43600, 252}, {43800, 172},          {44000, 8},   {44200, 8},
};
constexpr Block kT9BS574[] = {
    {40000, 20}, {40200, 20},  {kHardware, 24, true}, {40600, 768}, {42600, 448},
    {43400, 32}, {43600, 252}, {43800, 172},          {44000, 8},   {44200, 40},
};
constexpr Block kT9BS575[] = {
    {40000, 20}, {40200, 20},  {kHardware, 24, true}, {40600, 768}, {42600, 448},
    {43400, 64}, {43600, 252}, {43800, 172},          {44000, 8},   {44200, 40},
};
constexpr Block kT9BS572[] = {
    {40000, 20}, {40200, 20},  {kHardware, 24, true}, {40600, 800}, {42600, 448},
    {43400, 64}, {43600, 252}, {43800, 172},          {44000, 8},   {44200, 40},
};
constexpr Block kT9BS570[] = {
    {40000, 24}, {40200, 20},  {kHardware, 24, true}, {40600, 800}, {42600, 448},
    {43400, 64}, {43600, 252}, {43800, 172},          {44000, 8},   {44200, 40},
};

// Two 8-channel analog input cards: 16 inputs under every model's count rule.
constexpr Family kT6BS{FillT6BS, {}, 24, 0, 8, 0};
constexpr Family kTwoSlots{FillTSeries, {{1, 8}, {1, 8}}, 16, 0, 6, 12};
// One card of type 4 with four channels.
constexpr Family kT7BS{FillTSeries, {{4, 4}, {0, 0}}, 4, 0, 4, 4};

constexpr uint16_t kNewT3BSCommit = 48500;
constexpr uint16_t kCommit = 48000;

// The k decimals of the 50-byte input records, of the T3HS records of groups
// A and B, and of the 56-byte T7BS records.
constexpr uint8_t kKAt50 = 48;
constexpr uint8_t kKAtT3HS = 33;
constexpr uint8_t kKAt56 = 53;

constexpr InstrumentRow kRows[] = {
    {"T6BS776", kT6BSNew, kTSeriesFrames, 50200, &kT6BS, 25},
    {"T6BS770", kT6BSNew, kTSeriesFrames, 50200, &kT6BS, 25},
    {"T6BS778", kT6BSOld, kTSeriesFrames, 49000, &kT6BS, 25},
    {"T6BS772", kT6BSOld, kTSeriesFrames, 49000, &kT6BS, 25},
    {"T6BS779", kT6BSOld, kTSeriesFrames, 49000, &kT6BS, 25},

    {"T3BS556", kT3BSFormA, kTSeriesFrames, kNewT3BSCommit, &kTwoSlots, kKAt50},
    {"T3BS844", kT3BSFormA, kTSeriesFrames, kNewT3BSCommit, &kTwoSlots, kKAt50},
    {"T3BS550", kT3BSFormB, kTSeriesFrames, kNewT3BSCommit, &kTwoSlots, kKAt50},
    {"T3BS559", kT3BSFormB, kTSeriesFrames, kNewT3BSCommit, &kTwoSlots, kKAt50},
    {"T3BS553", kT3BSFormB, kTSeriesFrames, kNewT3BSCommit, &kTwoSlots, kKAt50},
    {"T3BS557", kT3BSFormD, kTSeriesFrames, kCommit, &kTwoSlots},
    {"T3BS554", kT3BSFormD, kTSeriesFrames, kCommit, &kTwoSlots},
    {"T3BS558", kT3BSFormE, kTSeriesFrames, kCommit, &kTwoSlots},
    {"T3BS555", kT3BSFormE, kTSeriesFrames, kCommit, &kTwoSlots},
    {"T3BS552", kT3BSFormF, kTSeriesFrames, kCommit, &kTwoSlots, kKAt50},
    {"T3BS575", kT3BSFormG, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T3BS578", kT3BSFormG, kShortTSeriesFrames, kCommit, &kTwoSlots},

    {"T3HS779", kT3HSL1, kShortTSeriesFrames, kCommit, &kTwoSlots, kKAtT3HS},
    {"T3HS844", kT3HSL1, kShortTSeriesFrames, kCommit, &kTwoSlots, kKAtT3HS},
    {"T3HS778", kT3HSL2, kShortTSeriesFrames, kCommit, &kTwoSlots, kKAtT3HS},
    {"T3HS772", kT3HSL2, kShortTSeriesFrames, kCommit, &kTwoSlots, kKAtT3HS},
    {"T3HS775", kT3HSL2, kShortTSeriesFrames, kCommit, &kTwoSlots, kKAtT3HS},
    {"T3HS777", kT3HSL2, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T3HS774", kT3HSL2, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T3HS749", kT3HSL4, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T3HS742", kT3HSL5, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T3HS748", kT3HSL5, kShortTSeriesFrames, kCommit, &kTwoSlots},

    // Each T9HS on its T3HS counterpart's layout (T9HS844 on T3HS779's,
    // T9HS779 on T3HS844's).
    {"T9HS844", kT3HSL1, kShortTSeriesFrames, kCommit, &kTwoSlots, kKAtT3HS},
    {"T9HS779", kT3HSL1, kShortTSeriesFrames, kCommit, &kTwoSlots, kKAtT3HS},
    {"T9HS772", kT3HSL2, kShortTSeriesFrames, kCommit, &kTwoSlots, kKAtT3HS},
    {"T9HS778", kT3HSL2, kShortTSeriesFrames, kCommit, &kTwoSlots, kKAtT3HS},
    {"T9HS775", kT3HSL2, kShortTSeriesFrames, kCommit, &kTwoSlots, kKAtT3HS},
    {"T9HS777", kT3HSL2, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T9HS774", kT3HSL2, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T9HS749", kT3HSL4, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T9HS742", kT3HSL5, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T9HS748", kT3HSL5, kShortTSeriesFrames, kCommit, &kTwoSlots},

    {"T7BS740", kT7BS56, kTSeriesFrames, kCommit, &kT7BS, kKAt56},
    {"T7BS743", kT7BS56, kTSeriesFrames, kCommit, &kT7BS, kKAt56},
    {"T7BS749", kT7BS48, kTSeriesFrames, kCommit, &kT7BS},
    {"T7BS742", kT7BS48, kTSeriesFrames, kCommit, &kT7BS},
    {"T7BS745", kT7BS48, kTSeriesFrames, kCommit, &kT7BS},

    {"T9BS548", kT9BS548, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T9BS542", kT9BS548, kShortTSeriesFrames, kCommit, &kTwoSlots},
    {"T9BS574", kT9BS574, kTSeriesFrames, kCommit, &kTwoSlots},
    {"T9BS577", kT9BS574, kTSeriesFrames, kCommit, &kTwoSlots},
    {"T9BS575", kT9BS575, kTSeriesFrames, kCommit, &kTwoSlots},
    {"T9BS578", kT9BS575, kTSeriesFrames, kCommit, &kTwoSlots},
    {"T9BS572", kT9BS572, kTSeriesFrames, kCommit, &kTwoSlots, kKAt50},
    {"T9BS573", kT9BS572, kTSeriesFrames, kCommit, &kTwoSlots, kKAt50},
    {"T9BS579", kT9BS572, kTSeriesFrames, kCommit, &kTwoSlots, kKAt50},
    {"T9BS570", kT9BS570, kTSeriesFrames, kCommit, &kTwoSlots, kKAt50},
};

}  // namespace

std::span<const InstrumentRow> TSeriesRows() { return kRows; }

}  // namespace sim::registers
