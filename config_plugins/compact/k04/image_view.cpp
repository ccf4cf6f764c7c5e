/*
 * Turns the offsets in a model's block-slot table into reads and writes of the image bytes. Held
 * decides whether a slot contains a block, and HeldCount and Mark build on it. Slot, Entry and the
 * position and mark accessors compute an address straight from the number given, so that number
 * must already be in range. The setters can be const because the view holds a span: they change
 * the image behind it, not the view.
 */
#include "image_view.h"

#include <algorithm>

namespace k04 {
namespace {

// Comparing unsigned before the cast turns a stored count such as 0xFFFFFFFF into `most`; a cast
// first would give -1.
int Limited(uint32_t count, int most) {
    return static_cast<int>(std::min<uint32_t>(count, static_cast<uint32_t>(most)));
}

}  // namespace

uint32_t ImageView::U32(std::size_t at) const { return platform::LoadLe<uint32_t>(image_.data() + at); }

void ImageView::SetU32(std::size_t at, uint32_t value) const { platform::StoreLe(image_.data() + at, value); }

int ImageView::Limit(const BlockSlots& row) const {
    return row.countAt == kNone ? row.slotCount : Limited(U32(row.countAt), row.slotCount);
}

bool ImageView::Held(const BlockSlots& row, int slot) const {
    if (slot < 0 || slot >= Limit(row)) return false;
    // A length that the chain walk could have produced: more than a header, and even.
    const BlockHeader header = ReadHeader(image_.data() + row.at + row.size * static_cast<std::size_t>(slot));
    const unsigned length = header.length.get();
    return header.type == row.type && length > static_cast<unsigned>(kHeaderSize) && length % 2 == 0;
}

// Stops at the first gap: with slots 0, 1 and 3 held the result is 2. The loop ends at the latest
// at Limit, where Held refuses the slot.
int ImageView::HeldCount(const BlockSlots& row) const {
    int count = 0;
    while (Held(row, count)) ++count;
    return count;
}

std::span<uint8_t> ImageView::Slot(const BlockSlots& row, int slot) const {
    return image_.subspan(row.at + row.size * static_cast<std::size_t>(slot), row.size);
}

bool ImageView::Mark(const BlockSlots& row, int slot) const {
    if (row.marksAt == kNone || !Held(row, slot)) return false;
    SetU32(row.marksAt + 4 * static_cast<std::size_t>(slot), 1);
    return true;
}

bool ImageView::Marked(const BlockSlots& row, int slot) const {
    return row.marksAt != kNone && U32(row.marksAt + 4 * static_cast<std::size_t>(slot)) == 1;
}

// The row must have marks, since kNone is not tested here as it is in Mark.
void ImageView::ClearMark(const BlockSlots& row, int slot) const {
    SetU32(row.marksAt + 4 * static_cast<std::size_t>(slot), 0);
}

uint32_t ImageView::Position(const BlockSlots& row, int slot) const {
    return U32(row.positionsAt + 4 * static_cast<std::size_t>(slot));
}

void ImageView::SetPosition(const BlockSlots& row, int slot, uint32_t offset) const {
    if (row.positionsAt != kNone) SetU32(row.positionsAt + 4 * static_cast<std::size_t>(slot), offset);
}

void ImageView::SetCount(const BlockSlots& row, int count) const {
    if (row.countAt != kNone) SetU32(row.countAt, static_cast<uint32_t>(count));
}

int ImageView::IndexCount() const { return Limited(U32(model_.index.countAt), model_.index.slotCount); }

ChannelIndexEntry& ImageView::Entry(int i) const {
    return *reinterpret_cast<ChannelIndexEntry*>(image_.data() + model_.index.at +
                                                 sizeof(ChannelIndexEntry) * static_cast<std::size_t>(i));
}

// Tests the raw stored counts, because Limit and IndexCount cap an excessive one and would hide
// it. Marks are tested for every slot of a row, also those beyond its count.
bool ImageView::Consistent() const {
    if (U32(model_.index.countAt) > static_cast<uint32_t>(model_.index.slotCount)) return false;
    for (const BlockSlots& row : model_.blocks) {
        if (row.countAt != kNone && U32(row.countAt) > static_cast<uint32_t>(row.slotCount)) return false;
        if (row.marksAt == kNone) continue;
        for (int slot = 0; slot < row.slotCount; ++slot) {
            if (U32(row.marksAt + 4 * static_cast<std::size_t>(slot)) > 1) return false;
        }
    }
    return true;
}

}  // namespace k04
