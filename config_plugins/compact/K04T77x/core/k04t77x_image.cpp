/*
 * Decides which blocks an image really holds and guards the changed marks with that decision. The
 * slot tests combine the stored count, capped at the array size, with a check of the block's own
 * header; the held counts and the mark functions build on these tests. A separate table maps math
 * sub-block types to their places, which loading and saving a stream share.
 */
#include "k04t77x_image.h"

#include <algorithm>

namespace k04t77x {
namespace {

// A block is held when its header has the block's type and a length that the
// chain walk could have produced: more than a header, and even.
bool Holds(const BlockHeader& header, uint8_t type) {
    const unsigned length = header.length.get();
    return header.type == type && length > static_cast<unsigned>(k04::kHeaderSize) && length % 2 == 0;
}

// Compares as unsigned before the cast, so a corrupt count such as 0xFFFFFFFF becomes max instead
// of a negative number.
int Limit(uint32_t count, int max) { return static_cast<int>(std::min<uint32_t>(count, static_cast<uint32_t>(max))); }

}  // namespace

bool IsInputKind(uint16_t kind) { return kind <= 4 || kind == 7; }

// Offsets count from the start of MathChannelBlock, head included: the flow block yields offset
// 728 and size 52.
SubBlockSlot MathSubBlockSlot(uint8_t type) {
    switch (type) {
        case k04::kMathDeviceBlock: return {offsetof(MathChannelBlock, device), sizeof(MathChannelBlock::device)};
        case k04::kMathMediumBlock: return {offsetof(MathChannelBlock, medium), sizeof(MathChannelBlock::medium)};
        case k04::kMathGasOilBlock: return {offsetof(MathChannelBlock, gasOrOil), sizeof(MathChannelBlock::gasOrOil)};
        case k04::kMathFlowBlock: return {offsetof(MathChannelBlock, flow), sizeof(MathChannelBlock::flow)};
        case k04::kMathHeatBlock: return {offsetof(MathChannelBlock, heat), sizeof(MathChannelBlock::heat)};
        case k04::kMathStatisticsBlock:
            return {offsetof(MathChannelBlock, statistics), sizeof(MathChannelBlock::statistics)};
        default: return {0, 0};
    }
}

bool InputHeld(const K04T77xImage& image, int slot) {
    // The range tests come first, so the header is read only for a slot inside the array.
    return slot >= 0 && slot < Limit(image.inputCount.get(), kMaxInputs) &&
           Holds(image.inputs[slot].header, k04::kInputBlock);
}

bool RecordHeld(const K04T77xImage& image) { return Holds(image.record.header, k04::kRecordBlock); }

bool MathHeld(const K04T77xImage& image, int slot) {
    return slot >= 0 && slot < Limit(image.mathCount.get(), kMaxMath) &&
           Holds(k04::ReadHeader(image.math[slot].head), k04::kMathChannelBlock);
}

// Stops at the first slot that is not held. With slots 0, 1 and 3 held the result is 2. The slot
// limit ends the loop when the array is full.
int HeldInputCount(const K04T77xImage& image) {
    int count = 0;
    while (InputHeld(image, count)) ++count;
    return count;
}

int HeldMathCount(const K04T77xImage& image) {
    int count = 0;
    while (MathHeld(image, count)) ++count;
    return count;
}

bool MarkInputChanged(K04T77xImage& image, int slot) {
    if (!InputHeld(image, slot)) return false;
    image.inputChanged[slot].set(1);
    return true;
}

bool MarkRecordChanged(K04T77xImage& image) {
    if (!RecordHeld(image)) return false;
    image.recordChanged.set(1);
    return true;
}

bool MarkMathChanged(K04T77xImage& image, int slot) {
    if (!MathHeld(image, slot)) return false;
    image.mathChanged[slot].set(1);
    return true;
}

}  // namespace k04t77x
