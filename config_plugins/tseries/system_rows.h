#pragma once
// The rows of the system block every T-series system page shows: alias,
// language, cold-junction adjustment and the compensation, whose form is the
// model's. Manual compensation starts from 25.0 degrees and Auto from none;
// the third mode takes the reference from an input channel, chosen among
// every channel of the card slots whatever the cards, and keeps the
// adjustment.
#include <cstddef>
#include <vector>

#include "page_controls.h"
#include "page_layout.h"
#include "shared_pages.h"
#include "tseries_device.h"
#include "tseries_text_ids.h"

namespace tseries {

// How a system page offers the compensation mode (byte 19).
enum class Compensation {
    kNotShown,     // the page keeps the byte as the instrument sent it
    kTwoModes,     // Auto and Manual, stored as chosen and nothing else
    kFromChannel,  // Auto, Manual and "Chnl" with its channel list
};

namespace cold_junction {

bool AdjustmentTyped(const Device& device);
bool ChannelChosen(const Device& device);
// Auto and Manual, then the channel mode under the channels' name.
cfg::Options Modes(const cfg::TextTable& texts);
// "Chnl1" .. for the channels of the card slots.
cfg::Options Channels(const Device& device);
cfg::Outcome SelectMode(Device& device, int index);

}  // namespace cold_junction

// The rows on grid rows 0 .. 3 over the system block in the page's record
// `record`.
template <class Page>
std::vector<cfg::Control<Page>> SystemRows(Compensation compensation, int record = 0) {
    namespace cj = cold_junction;
    using S = SystemLayout;
    constexpr int P = kSystemPage;
    using text::LabelId;
    using text::ListId;
    const bool fromChannel = compensation == Compensation::kFromChannel;
    std::vector<cfg::Control<Page>> rows{
        // The alias is cut at a whole code page 936 character, never half of one.
        {.id = 5093,
         .kind = cfg::ControlKind::Edit,
         .label = LabelId(P, 5093),
         .field = {.show = cfg::Show::Text,
                   .type = cfg::Stored::Text,
                   .offset = 0,
                   .record = record,
                   .bytes = S::kAliasBytes,
                   .encoding = cfg::TextEncoding::Gbk}},
        {.id = 5002,
         .kind = cfg::ControlKind::Combo,
         .label = LabelId(P, 5002),
         .row = 1,
         .field = SelectionByte(S::kLanguageAt, ListId(P, 5002), cfg::Show::Option, record)},
        {.id = 5001,
         .kind = cfg::ControlKind::NumEdit,
         .label = LabelId(P, 5001),
         .row = 2,
         .field = {.show = cfg::Show::Number,
                   .type = cfg::Stored::S16,
                   .offset = S::kAdjustAt,
                   .record = record,
                   .decimals = 1}},
    };
    if (compensation == Compensation::kNotShown) return rows;
    rows.push_back({.id = 5094,
                    .kind = cfg::ControlKind::Combo,
                    .label = LabelId(P, fromChannel ? 1 : 5094),
                    .row = 3,
                    .field = SelectionByte(S::kModeAt, ListId(P, 5094), cfg::Show::Option, record)});
    if (!fromChannel) return rows;
    rows[2].enabled = [](const Page& p) { return cj::AdjustmentTyped(p.device()); };
    rows.back().options = [](const Page& p) { return cj::Modes(p.Texts()); };
    rows.back().select = [](Page& p, int index) { return cj::SelectMode(p.device(), index); };
    rows.push_back({.id = 5095,
                    .kind = cfg::ControlKind::Combo,
                    .row = 3,
                    .column = 2,
                    .field = SelectionByte(S::kChannelAt, 0, cfg::Show::Option, record),
                    .enabled = [](const Page& p) { return cj::ChannelChosen(p.device()); },
                    .options = [](const Page& p) { return cj::Channels(p.device()); }});
    return rows;
}

}  // namespace tseries
