#pragma once
// The factory values of the fields the shared pages edit, as every T-series
// family's defaults write them over the model's page layout: the alias, the
// record interval and trigger, each input channel's record with the ranges of
// its signal, its calibration points cleared, its alarm times, the display
// entries and the report's shifts and multipliers. Texts come from the
// build's table; fields not named keep what the image holds. What differs by
// family (card slots, communication, pages of its own) the family writes.
#include <cstdint>

#include "page_layout.h"
#include "text_table.h"
#include "tseries_image.h"

namespace tseries {

// One input channel's record: tag, unit "%", precision 2, k 1, b 0, burnout
// "-.--" and the ranges of its signal.
void DefaultInput(Image& image, const InputLayout& layout, const cfg::TextTable& texts, int channel);

// The display groups: each entry its colour, the first `channels` entries
// their channel in order; the brightness byte.
void DefaultDisplay(Image& image, const DisplayLayout& display, int channels, uint8_t brightness);

void DefaultSharedFields(Image& image, const PageLayout& layout, const cfg::TextTable& texts, int channels,
                         uint8_t brightness);

}  // namespace tseries
