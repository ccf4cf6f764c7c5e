#pragma once
// The K04T77x configuration image: the blocks of the instrument's chains that
// the plug-in understands, copied byte for byte into one 38340-byte record with
// their chain positions and changed marks. The online-mode configuration file
// of the host is exactly this record. Every field sits at its defined offset
// (static_asserts below); the model's block-slot table (k04t77x_model.cpp)
// names these offsets.
#include <cstddef>
#include <cstdint>

#include "blocks.h"
#include "device.h"

namespace k04t77x {

using k04::BlockHeader;
using k04::ChannelIndexEntry;
using k04::InputChannelBlock;
using k04::LeU32;
using k04::MathChannelBlock;
using k04::RecordBlock;

inline constexpr int kMaxInputs = 128;
inline constexpr int kMaxMath = 16;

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

// The image a K04T77x device holds, as its record.
inline K04T77xImage& ImageOf(k04::Device& device) {
    return *reinterpret_cast<K04T77xImage*>(device.Config().image.data());
}

}  // namespace k04t77x
