#pragma once
// What the descriptors of the T-series families share: rows that a download
// treats apart, the two card slots of the hardware block, the six display
// groups, and the order in which the blocks of the two-slot recorders travel.
#include <cstdint>

#include "tseries_model.h"

namespace tseries {

constexpr BlockRow ReadOnly(BlockRow row) {
    row.readOnly = true;
    return row;
}
constexpr BlockRow WithGroupFlags(BlockRow row) {
    row.derived = Derived::kDisplayGroupFlags;
    return row;
}
constexpr BlockRow WithChecksums(BlockRow row, int records = 1) {
    row.derived = Derived::kChecksums;
    row.records = records;
    return row;
}

// Two card slots of 12 bytes at the head of the hardware block: analog cards
// count, and an extension card in the first slot makes the second count
// whatever it holds; the narrow rule counts analog cards only.
inline constexpr uint8_t kAnalogCards[] = {1, 3};
inline constexpr uint8_t kExtensionCard = 4;
inline constexpr CardSlots kTwoCardSlots{
    .at = 0, .count = 2, .bytes = 12, .inputTypes = kAnalogCards, .leadType = kExtensionCard};
inline constexpr CardSlots kTwoAnalogSlots{.at = 0, .count = 2, .bytes = 12, .inputTypes = kAnalogCards};

// A 4-byte head, then six groups of 28 bytes, each a flag, three bytes and
// six 4-byte channel entries.
inline constexpr DisplayGroups kSixDisplayGroups{4, 6, 28, 4, 6, 4};

// The recorders' block orders (blocks a model lacks are passed over): the
// display block travels before the report block on upload and after it on
// download.
inline constexpr uint16_t kRecorderUpload[] = {40000, 40200, 40400, 40600, 42600, 43400, 43800,
                                               43600, 44000, 44200, 44400, 46400, 48000};
inline constexpr uint16_t kRecorderDownload[] = {40000, 40200, 40600, 42600, 43400, 43600,
                                                 43800, 44000, 44200, 44400, 48000};

}  // namespace tseries
