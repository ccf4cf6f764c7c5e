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
#include "tseries_model.h"

namespace tseries {

// Every card slot holds a card of `type` with `channels` channels.
void DefaultCardSlots(Image& image, const CardSlots& cards, uint8_t type = 1, uint8_t channels = 8);

// The alias, no cold-junction adjustment and the first language.
void DefaultSystem(Image& image, const PageLayout& layout, const cfg::TextTable& texts);

// The first `channels` input records (DefaultInput), their calibration
// records cleared and their alarm times.
void DefaultChannels(Image& image, const PageLayout& layout, const cfg::TextTable& texts, int channels);

// One input channel's record: tag, unit "%", precision 2, k 1, b 0, burnout
// "-.--" and the ranges of its signal.
void DefaultInput(Image& image, const InputLayout& layout, const cfg::TextTable& texts, int channel);

// The display groups: each entry its colour, the first `channels` entries
// their channel in order; the brightness byte.
void DefaultDisplay(Image& image, const DisplayLayout& display, int channels, uint8_t brightness);

// The system block, the record interval and trigger, the channels, the
// display and the report.
void DefaultSharedFields(Image& image, const PageLayout& layout, const cfg::TextTable& texts, int channels,
                         uint8_t brightness);

// The factory's Ethernet settings: a private address, its /24 mask and a
// gateway in the same network, each 4 bytes in network order from `at` on.
void DefaultEthernet(Image& image, std::size_t at);

// The communication block: address 1, byte order "2-1 4-3", every serial
// port without parity, at 9600 Bd beside Ethernet or a second port and at the
// layout's rate alone (stored as the rate or its place in the list); the
// Ethernet settings, TCP port 502 and a time-out of 60; 4 in the value the
// page does not show.
void DefaultComm(Image& image, const CommLayout& comm);

}  // namespace tseries
