#pragma once
// K04N74x as tables over the K04 family engine: online it edits the input
// channels as K04T774 does; in file mode only the record block of the host's
// block stream. Its image is the front of the K04T77x image up to the record
// block, at the same offsets.
#include <cstddef>

#include "blocks.h"
#include "compact_image.h"
#include "model.h"
#include "table_check.h"

namespace k04n74x {

struct Image {
    k04::WholeInputs inputs;
    k04::LeU32 recordPos;
    k04::LeU32 recordChanged;
    k04::RecordBlock record;
    uint8_t padding[2];
};
static_assert(sizeof(Image) == 25024);
static_assert(offsetof(Image, recordPos) == 19972 && offsetof(Image, record) == 19980);

extern const k04::Model kModel;

// Its pages, for the table check.
cfg::PluginTables Tables();

}  // namespace k04n74x
