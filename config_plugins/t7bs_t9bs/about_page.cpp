// About page (template 5013): the slots' cards, the options, the relay count,
// the description and the part number the instrument reports.
#include <cstdio>

#include "layout.h"
#include "pages.h"
#include "text_ids.h"
#include "tseries_text_ids.h"

namespace t7bs_t9bs {
namespace {

using cfg::ControlKind;
using Row = cfg::Control<AboutPage>;
using tseries::text::LabelId;

constexpr int P = kAboutPage;
// RowsOf creates the controls under these ids and Show finds them again by the same ids, so both
// have to use the same constant.
constexpr int kSlot1 = 5162, kSlot2 = 5068, kRelays = 5075, kPartNumber = 5078, kDescription = 5079;
// Offsets within the device-information block. The two slots' card types lie at 6 and 7 and their
// channel counts at 8 and 9; the description fills 10 to 45 and the part number 46 to 63, which
// ends exactly at the block's 64 bytes.
constexpr std::size_t kCardTypesAt = 6, kCardChannelsAt = 8, kDescriptionAt = 10, kDescriptionBytes = 36,
                      kPartNumberAt = 46, kPartNumberBytes = 18;
enum Card : uint8_t { kAnalogInput = 1, kAnalogOutput = 2, kIsolatedInput = 3 };

// Serves as the enabled rule, which keeps the rows read-only, and as the visible rule of hidden
// rows; a null visible rule leaves a row shown.
bool Never(const AboutPage&) { return false; }

// The option boxes with the bit of byte 0 each shows; Ethernet stays hidden.
constexpr struct {
    int id, bit, row, column;
    bool shown;
} kOptions[] = {
    {5069, 6, 2, 0, true}, {5070, 1, 2, 2, true}, {5071, 4, 3, 0, true},  {5072, 5, 3, 2, true},
    {5073, 3, 4, 0, true}, {5074, 7, 4, 2, true}, {5076, 2, 5, 0, false},
};

// The row gets no stored field, so its text has to come from Show. A label of 0 is passed where
// the row has no caption of its own.
Row TextRow(int id, int label, int row, bool shown = true) {
    return {.id = id,
            .kind = ControlKind::Edit,
            .label = label,
            .row = row,
            .enabled = Never,
            .visible = shown ? nullptr : Never};
}

}  // namespace

// Static, because the table check asks for the rows without having a device or a page object.
std::vector<Row> AboutPage::RowsOf() {
    std::vector<Row> rows{TextRow(kSlot1, LabelId(P, kSlot1), 0), TextRow(kSlot2, LabelId(P, kSlot2), 1, false)};
    for (const auto& o : kOptions)
        rows.push_back(
            {.id = o.id,
             .kind = ControlKind::Check,
             .text = LabelId(P, o.id),
             .row = o.row,
             .column = o.column,
             .field = {.show = cfg::Show::Check, .type = cfg::Stored::U8, .offset = 0, .bit = o.bit, .bits = 1},
             .enabled = Never,
             .visible = o.shown ? nullptr : Never});
    rows.push_back(TextRow(kRelays, LabelId(P, kRelays), 6));
    rows.push_back(TextRow(kPartNumber, 0, 7));
    rows.push_back(TextRow(kDescription, 0, 8));
    return rows;
}

AboutPage::AboutPage(tseries::Device& device) : BlockPage(RowsOf(), {}, device) {}

// The layout keeps the relay count's own place, which is the block's start plus kRelayCountAt, so
// taking that off again gives the start. This holds for T7BS layouts; a T9BS layout states a fixed
// relay count instead of a place.
std::pair<std::size_t, std::size_t> AboutPage::Place(int) const {
    return {Layout().relays.at - kRelayCountAt, kDeviceInfoBytes};
}

// "4;Analog Input;": the slot's channels, then what its card is.
std::string AboutPage::SlotText(int slot) const {
    const auto info = Record(0);
    // Copied into a string because snprintf needs a terminated format, which a string view does
    // not promise.
    const std::string format(Texts().Text(text::kSlotChannels));
    char channels[32];
    std::snprintf(channels, sizeof channels, format.c_str(), int(info[kCardChannelsAt + slot]));
    const uint8_t card = info[kCardTypesAt + slot];
    std::string shown = channels;
    // Card types 1 and 3 share one text; a type outside 1 to 3 leaves just the channel part.
    if (card == kAnalogInput || card == kIsolatedInput) shown += Texts().Text(text::kAnalogInput);
    if (card == kAnalogOutput) shown += Texts().Text(text::kAnalogOutput);
    return shown;
}

void AboutPage::Show(cfg::PageView& view) const {
    // image().Text takes offsets from the start of the image, while Record(0) is indexed from the
    // start of the block.
    const std::size_t at = Place(0).first;
    view[kSlot1].text = SlotText(0);
    view[kSlot2].text = SlotText(1);
    view[kRelays].text = std::to_string(Record(0)[kRelayCountAt]) + std::string(Texts().Text(text::kRelayUnit));
    view[kPartNumber].text = "P/N: " + image().Text(at + kPartNumberAt, kPartNumberBytes);
    view[kDescription].text = image().Text(at + kDescriptionAt, kDescriptionBytes);
}

}  // namespace t7bs_t9bs
