#pragma once
// The bytes a download derives in a block just before writing it: the display
// groups' in-use flags of the T-series, the block checksums of the K55 family.
#include <cstdint>
#include <span>

#include "page_layout.h"
#include "tseries_model.h"

namespace tseries {

// The sum of the bytes, each unsigned, plus the addend (modulo 2^32).
uint32_t ComputeBlockChecksum(std::span<const uint8_t> bytes, uint32_t addend);

// The display groups a page layout's display block holds.
constexpr DisplayGroups GroupsOf(const DisplayLayout& display) {
    return {display.groupsAt,          display.groups,  display.groupBytes,
            DisplayLayout::kEntriesAt, display.entries, DisplayLayout::kEntryBytes};
}

// Marks each display group in use when any of its entries names a channel.
void MarkDisplayGroups(const DisplayGroups& groups, std::span<uint8_t> block);

// Derives the block's bytes as its row says; the addend serves kChecksums.
void DeriveBeforeWrite(const Model& model, const BlockRow& row, std::span<uint8_t> block, uint32_t addend);

}  // namespace tseries
