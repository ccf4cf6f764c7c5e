// The K55 controllers: the register blocks of each model and one row per
// model. They read and write in frames of up to 80 registers, write with the
// byte-count byte, commit at register 3600, and every written block ends in
// a checksum (the input, alarm and virtual-channel blocks in one per record).
#include "register_instrument.h"

namespace sim::registers {
namespace {

constexpr uint16_t kCommit = 3600;

constexpr Block kK55B544[] = {
    {0, 56, false, 1},    {400, 24, false, 1},   {800, 240, false, 4}, {1200, 16, false, 1}, {1600, 176, false, 4},
    {2000, 40, false, 1}, {2400, 136, false, 1}, {2800, 44, false, 1}, {3000, 64, false, 2}, {3200, 128, true},
};
constexpr Block kK55T544[] = {
    {0, 56, false, 1},    {400, 24, false, 1},   {800, 240, false, 4}, {1200, 16, false, 1}, {1600, 176, false, 4},
    {2000, 40, false, 1}, {2400, 136, false, 1}, {2800, 44, false, 1}, {3200, 128, true},
};
constexpr Block kK55T757[] = {
    {0, 56, false, 1},    {400, 24, false, 1},   {800, 240, false, 4}, {1200, 16, false, 1}, {1600, 176, false, 4},
    {2000, 24, false, 1}, {2400, 136, false, 1}, {2800, 44, false, 1}, {3200, 128, true},
};
constexpr Block kK55T748[] = {
    {0, 56, false, 1},    {400, 24, false, 1},   {800, 240, false, 4}, {1200, 16, false, 1}, {1600, 176, false, 4},
    {2000, 24, false, 1}, {2400, 136, false, 1}, {2800, 16, false, 1}, {3200, 64, true},
};

// K55B544: three analog inputs and a virtual channel (so that its virtual
// page shows); the K55T models: four analog inputs.
constexpr Family kK55B{FillK55, {}, 3, 1, 0, 0};
constexpr Family kK55T{FillK55, {}, 4, 0, 0, 0};

constexpr InstrumentRow kRows[] = {
    {"K55B544", kK55B544, kK55Frames, kCommit, &kK55B}, {"K55T544", kK55T544, kK55Frames, kCommit, &kK55T},
    {"K55T757", kK55T757, kK55Frames, kCommit, &kK55T}, {"K55T754", kK55T757, kK55Frames, kCommit, &kK55T},
    {"K55T774", kK55T757, kK55Frames, kCommit, &kK55T}, {"K55T748", kK55T748, kK55Frames, kCommit, &kK55T},
    {"K55T742", kK55T748, kK55Frames, kCommit, &kK55T},
};

}  // namespace

std::span<const InstrumentRow> K55Rows() { return kRows; }

}  // namespace sim::registers
