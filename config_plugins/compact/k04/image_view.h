#pragma once
// A model's image seen through its block-slot table: which slots hold a block,
// their chain positions and changed marks, and the index entries. What is held
// is read from the blocks actually there (a header of the row's type and a
// usable length, within the row's count), never from the firmware version or a
// count alone: a page offers no slot for an absent block and a download never
// writes one.
#include <cstdint>
#include <span>

#include "blocks.h"
#include "model.h"

namespace k04 {

class ImageView {
public:
    ImageView(const Model& model, std::span<uint8_t> image) : model_(model), image_(image) {}

    const Model& model() const { return model_; }
    std::span<uint8_t> bytes() const { return image_; }

    // The slots a row may hold now: its count (limited to its slots), or 1.
    int Limit(const BlockSlots& row) const;
    bool Held(const BlockSlots& row, int slot) const;
    // The leading held slots: what a page offers.
    int HeldCount(const BlockSlots& row) const;
    std::span<uint8_t> Slot(const BlockSlots& row, int slot) const;

    // Changed marks: set by the pages (false, and nothing marked, for a slot
    // that holds no block), cleared by a download.
    bool Mark(const BlockSlots& row, int slot) const;
    bool Marked(const BlockSlots& row, int slot) const;
    void ClearMark(const BlockSlots& row, int slot) const;

    uint32_t Position(const BlockSlots& row, int slot) const;
    void SetPosition(const BlockSlots& row, int slot, uint32_t offset) const;
    void SetCount(const BlockSlots& row, int count) const;

    // The kept index entries.
    int IndexCount() const;
    ChannelIndexEntry& Entry(int i) const;

    // Counts within their slots and marks of 0 or 1: an image a page and a
    // download can trust.
    bool Consistent() const;

private:
    uint32_t U32(std::size_t at) const;
    void SetU32(std::size_t at, uint32_t value) const;

    const Model& model_;
    std::span<uint8_t> image_;
};

}  // namespace k04
