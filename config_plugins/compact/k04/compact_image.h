#pragma once
// The compact K04 models' images begin with the front of the K04T77x image:
// the input count, the input blocks' chain positions and changed marks, the
// kept index entries and the input blocks, whole (132 bytes) or without their
// vacuum fields (120 bytes), at the K04T77x offsets. Their input row and index
// follow from this layout.
#include <cstddef>
#include <cstdint>

#include "blocks.h"
#include "model.h"

namespace k04 {

inline constexpr int kCompactInputs = 128;

template <std::size_t InputBytes>
struct CompactInputs {
    LeU32 inputCount;  // kept index entries, 0-128
    LeU32 inputPos[kCompactInputs];
    LeU32 inputChanged[kCompactInputs];
    ChannelIndexEntry index[kCompactInputs];
    uint8_t inputs[kCompactInputs][InputBytes];
};
using WholeInputs = CompactInputs<sizeof(InputChannelBlock)>;
using PlainInputs = CompactInputs<kPlainInputBlockSize>;
static_assert(sizeof(WholeInputs) == 19972 && sizeof(PlainInputs) == 18436);
static_assert(offsetof(WholeInputs, inputPos) == 4 && offsetof(WholeInputs, inputChanged) == 516);
static_assert(offsetof(WholeInputs, index) == 1028 && offsetof(WholeInputs, inputs) == 3076);
static_assert(offsetof(PlainInputs, inputs) == 3076);

// The input row of an image whose front is `Inputs`.
template <class Inputs>
constexpr BlockSlots CompactInputRow() {
    return {.type = kInputBlock,
            .slotCount = kCompactInputs,
            .at = offsetof(Inputs, inputs),
            .size = sizeof(Inputs::inputs[0]),
            .countAt = offsetof(Inputs, inputCount),
            .positionsAt = offsetof(Inputs, inputPos),
            .marksAt = offsetof(Inputs, inputChanged),
            .page = kInputPage,
            .countedByIndex = true};
}

template <class Inputs>
constexpr IndexSlots CompactIndex() {
    return {.countAt = offsetof(Inputs, inputCount), .at = offsetof(Inputs, index), .slotCount = kCompactInputs};
}

}  // namespace k04
