#pragma once
// The factory configuration of a T6BS instrument with six input cards of eight.
#include "tseries_model.h"

namespace t6bs {

void InitDefault(tseries::Image& image, const tseries::Model& model, const cfg::TextTable& texts);

// Marks each display group in use when any of its entries names a channel
// (a download does this before writing the display block).
void MarkDisplayGroupsInUse(std::span<uint8_t> displayBlock);

}  // namespace t6bs
