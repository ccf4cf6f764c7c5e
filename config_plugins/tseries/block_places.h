#pragma once
// A page layout's blocks, found in the model's block table by their first
// register: an image offset is written once, in the block table. In a
// constant expression a register the table lacks, or a block that is not a
// whole number of records, does not compile.
#include <cstdint>
#include <span>

#include "page_layout.h"
#include "tseries_model.h"

namespace tseries {

constexpr const BlockRow* FindBlock(std::span<const BlockRow> blocks, uint16_t first) {
    for (const BlockRow& row : blocks)
        if (row.first == first) return &row;
    return nullptr;
}

constexpr Block BlockAt(std::span<const BlockRow> blocks, uint16_t first) {
    const BlockRow* row = FindBlock(blocks, first);
    if (row == nullptr) throw "the model has no block at this register";
    return {row->at, row->bytes};
}

// The block's records of `bytes` each.
constexpr Records RecordsAt(std::span<const BlockRow> blocks, uint16_t first, std::size_t bytes) {
    const Block block = BlockAt(blocks, first);
    if (block.bytes % bytes != 0) throw "the block is not a whole number of records";
    return {block.at, bytes, static_cast<int>(block.bytes / bytes)};
}

}  // namespace tseries
