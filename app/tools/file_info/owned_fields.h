#pragma once
// The bytes of the device configuration block that the file-information
// dialog edits. OK writes these and nothing else into the analyzer object's
// block: whatever acquisition changed there while the dialog was open (record
// times, counts, values) stays as acquisition left it.
#include <cstddef>
#include <vector>

#include "analyzer_blocks.h"

namespace file_info {

struct ByteSpan {
    size_t offset = 0;
    size_t size = 0;
};

// Display modes of the display page, from the model text at the start of the
// block: the flow meters edit their display ranges, ZM44744 its signal ranges.
enum class DisplayMode : int { Plain = 0, Flow = 1, Signal = 2 };
DisplayMode DisplayModeOf(const _tagDevConfig& config);

// The spans the pages own for a block of this channel count and mode.
std::vector<ByteSpan> OwnedSpans(int channelCount, DisplayMode mode);

// Copies the owned spans of `edited` into `target`. The channel count and the
// mode are taken from `target`, which the dialog never changes.
void WriteOwnedFields(const _tagDevConfig& edited, _tagDevConfig& target);

// Where the signal range of a channel lies (mode Signal only).
inline constexpr size_t kSignalRangeOffset = 33288;
inline constexpr size_t kSignalRangeSize = 40;

}  // namespace file_info
