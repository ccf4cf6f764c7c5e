/*
 * Writes starting values into the image at the offsets a model's layout gives. DefaultSharedFields
 * runs the system, record, channel, display and report steps, and DefaultChannels calls
 * DefaultInput once per channel. DefaultInput reads the channel and signal type already in the
 * image to pick the ranges, so a family that wants another signal has to store both bytes first.
 * Card slots and communication are separate calls, and DefaultComm adds the Ethernet settings
 * where the layout has them.
 */
#include "shared_defaults.h"

#include <algorithm>
#include <string>

#include "input_record.h"
#include "report_shifts.h"
#include "tseries_signal_table.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using R = ReportLayout;
using S = SystemLayout;

// Tags are written for all five shifts though only three are in use, so a raised count finds its
// rows named. The start times are not touched here.
void DefaultReport(Image& image, const ReportLayout& report, const cfg::TextTable& texts, int channels) {
    for (int s = 0; s < kMostShifts; ++s)
        image.SetText(report.block.at + R::kShiftTagBytes * static_cast<std::size_t>(s), R::kShiftTagBytes,
                      R::kShiftTagBytes - 1, texts.Text(text::kShift1 + s));
    image.SetU8(report.block.at + R::kShiftCount, 3);
    image.SetU8(report.block.at + R::kPrecision, 2);
    for (int i = 0; i < channels; ++i) image.Set<float>(report.channels.Of(i) + R::kMultiple, 1.0f);
}

}  // namespace

void DefaultInput(Image& image, const InputLayout& layout, const cfg::TextTable& texts, int channel) {
    using namespace input;
    const std::size_t at = layout.records.Of(channel);
    image.SetText(at + kTag, kTagField, layout.tagLimit,
                  std::string(texts.Text(text::kChannel)) + std::to_string(channel + 1));
    image.SetText(at + kUnit, layout.unitBytes, layout.unitLimit, "%");
    image.SetU8(at + kPrecision, 2);
    // A gain of 1: k = 100 with two decimals.
    if (layout.kDecimalsAt != kAbsent) image.SetU8(at + layout.kDecimalsAt, 2);
    image.Set<int16_t>(at + kK, 100);
    image.Set<int16_t>(at + kB, 0);
    image.SetU8(at + kBurnout, 3);
    // The range row is the signal type's own; a type the tables do not hold
    // (a corrupt or newer image) starts again at current, 4-20 mA.
    const SignalRange* row = SignalRangeOf(layout.tables, image.U8(at + kSignalType));
    // Either number being unknown resets both, which keeps channel type and signal a matching
    // pair. Row 0 has to exist in the model's table, because the new row is read below without
    // another null test.
    if (row == nullptr || ChannelTypeOf(layout.tables, image.U8(at + kChannelType)) == nullptr) {
        image.SetU8(at + kChannelType, 0);
        image.SetU8(at + kSignalType, 0);
        row = SignalRangeOf(layout.tables, 0);
    }
    // The limits are copied as scaled integers: signal 0 of the built-in table stores 4000 and
    // 20000 for the signal and 0 and 10000 for the view.
    image.Set<int16_t>(at + kSignalLow, row->signalLow);
    image.Set<int16_t>(at + kSignalHigh, row->signalHigh);
    image.Set<int16_t>(at + kViewLow, row->viewLow);
    image.Set<int16_t>(at + kViewHigh, row->viewHigh);
}

void DefaultDisplay(Image& image, const DisplayLayout& display, int channels, uint8_t brightness) {
    image.SetU8(display.block.at, brightness);
    for (int g = 0; g < display.groups; ++g) {
        for (int m = 0; m < display.entries; ++m) {
            // Entries are numbered through all groups: with 6 entries to a group, entry 2 of group
            // 1 is n = 8 and gets channel 9 and colour 8. Past the last channel only the colour is
            // written, and colours start again at 0 after ten entries.
            const int n = display.entries * g + m;
            const std::size_t entry = display.block.at + display.GroupAt(g) + DisplayLayout::EntryAt(m);
            if (n < channels) {
                image.SetU8(entry, static_cast<uint8_t>(n + 1));
                image.SetU8(entry + 2, 1);
            }
            image.SetU8(entry + 1, static_cast<uint8_t>(n % 10));
        }
    }
}

void DefaultCardSlots(Image& image, const CardSlots& cards, uint8_t type, uint8_t channels) {
    for (int slot = 0; slot < cards.count; ++slot) {
        // Slots lie cards.bytes apart and only their first two bytes are set; the rest of a slot
        // keeps its content.
        const std::size_t at = cards.at + cards.bytes * static_cast<std::size_t>(slot);
        image.SetU8(at, type);
        image.SetU8(at + 1, channels);
    }
}

void DefaultSystem(Image& image, const PageLayout& layout, const cfg::TextTable& texts) {
    const std::size_t system = layout.system.block.at;
    // The alias is cut to the same limit as the channel tags, not to the size of its own field.
    image.SetText(system, S::kAliasBytes, layout.input.tagLimit, texts.Text(text::kAlias));
    image.Set<int16_t>(system + S::kAdjustAt, 0);
    image.SetU8(system + S::kLanguageAt, 0);
}

void DefaultChannels(Image& image, const PageLayout& layout, const cfg::TextTable& texts, int channels) {
    for (int i = 0; i < channels; ++i) DefaultInput(image, layout.input, texts, i);
    // Correction off, every point 0; byte 1 is not the pages'.
    for (int i = 0; i < channels && i < layout.input.calibration.count; ++i) {
        const auto record = image.Bytes(layout.input.calibration.Of(i), layout.input.calibration.bytes);
        record[calibration::kSections] = 0;
        std::fill(record.begin() + calibration::kMeasured, record.end(), 0);
    }
    for (int i = 0; i < channels; ++i) {
        const std::size_t at = layout.alarm.records.Of(i);
        image.SetU8(at + 1, 1);
        image.SetU8(at + 2, 1);
    }
}

void DefaultSharedFields(Image& image, const PageLayout& layout, const cfg::TextTable& texts, int channels,
                         uint8_t brightness) {
    DefaultSystem(image, layout, texts);
    // The interval fills bytes 0 and 1 and the trigger is byte 8; the bytes between them are left
    // as they are.
    image.Set<uint16_t>(layout.record.block.at, 2);
    image.SetU8(layout.record.block.at + 8, 5);  // power on
    DefaultChannels(image, layout, texts, channels);
    DefaultDisplay(image, layout.display, channels, brightness);
    DefaultReport(image, layout.report, texts, channels);
}

void DefaultEthernet(Image& image, std::size_t at) {
    // One row each for address, mask and gateway, four bytes apart, so the gateway begins at `at`
    // + 8.
    constexpr uint8_t kAddresses[3][4] = {{192, 168, 1, 100}, {255, 255, 255, 0}, {192, 168, 1, 1}};
    for (std::size_t a = 0; a < 3; ++a)
        for (std::size_t i = 0; i < 4; ++i) image.SetU8(at + 4 * a + i, kAddresses[a][i]);
}

void DefaultComm(Image& image, const CommLayout& comm) {
    const std::size_t at = comm.block.at;
    // The layout's own rate counts only for a block with neither a second port nor Ethernet;
    // otherwise the first port gets 9600 too.
    const bool alone = comm.secondPortAt == kAbsent && comm.ethernetAt == kAbsent;
    // With baudIndex set, the place in kBaudRates is stored instead of the rate. The rate has to
    // be in that list: for one that is not, find returns the end and the list's length would be
    // stored.
    const auto stored = [&comm](int rate) {
        if (!comm.baudIndex) return static_cast<uint32_t>(rate);
        return static_cast<uint32_t>(std::find(std::begin(kBaudRates), std::end(kBaudRates), rate) -
                                     std::begin(kBaudRates));
    };
    image.SetU8(at + comm.addressAt, 1);
    image.SetU8(at + comm.addressAt + 1, 1);
    image.Set<uint32_t>(at + 4, stored(alone ? comm.aloneRate : 9600));
    image.SetU8(at + comm.parityAt, 0);
    if (comm.secondPortAt != kAbsent) {
        // The second port keeps a four-byte rate with its parity byte right behind it, hence the +
        // 4 below.
        image.Set<uint32_t>(at + comm.secondPortAt, stored(9600));
        image.SetU8(at + comm.secondPortAt + 4, 0);
    }
    if (comm.ethernetAt != kAbsent) DefaultEthernet(image, at + comm.ethernetAt);
    if (comm.tcpPortAt != kAbsent) image.Set<uint16_t>(at + comm.tcpPortAt, 502);
    if (comm.timeoutAt != kAbsent) image.Set<uint16_t>(at + comm.timeoutAt, 60);
    if (comm.unshownAt != kAbsent) image.Set<uint16_t>(at + comm.unshownAt, 4);
}

}  // namespace tseries
