// The factory configuration of the K55 models.
#include <algorithm>
#include <ctime>
#include <string>

#include "k55_form.h"
#include "shared_defaults.h"
#include "signals.h"
#include "timezone/time_zone.h"
#include "tseries_text_ids.h"

namespace k55 {
namespace {

using tseries::Image;

constexpr int kChannels = 4;

// The signal of a record's type: the one byte 19 names when the type offers
// it (as the input page stores it), else the one at that position of the
// type's list; a type or position the tables do not hold gives the first
// type's first signal. The type and signal bytes stay as they are.
const SignalRange& SignalOf(const K55Form& form, uint8_t type, uint8_t signal) {
    const auto types = ChannelTypesOf(form.signalForm);
    const auto signals = SignalsOf(form.signalForm);
    if (type >= types.size()) return signals[types[0].signals[0]];
    const auto offered = types[type].signals;
    if (std::find(offered.begin(), offered.end(), signal) != offered.end()) return signals[signal];
    return signals[signal < offered.size() ? offered[signal] : offered[0]];
}

void DefaultInput(Image& image, const K55Form& form, const cfg::TextTable& texts, int channel) {
    const std::size_t at = form.input.records.Of(channel);
    image.SetText(at + 2, 16, 16, std::string(texts.Text(tseries::text::kChannel)) + std::to_string(channel + 1));
    image.SetText(at + 20, 12, 10, "%");
    image.SetU8(at + 40, 2);
    image.SetU8(at + 50, 2);
    image.Set<int16_t>(at + 48, 100);
    image.Set<int16_t>(at + 52, 0);
    const SignalRange& signal = SignalOf(form, image.U8(at + 18), image.U8(at + 19));
    image.Set<int16_t>(at + 32, signal.signalHigh);
    image.Set<int16_t>(at + 34, signal.signalLow);
    image.Set<int16_t>(at + 36, signal.viewHigh);
    image.Set<int16_t>(at + 38, signal.viewLow);
    image.SetU8(at + 43, 3);  // "-.--"
}

void DefaultReport(Image& image, const K55Form& form, const cfg::TextTable& texts, int channels) {
    const std::size_t at = form.report.block.at;
    for (int s = 0; s < 5; ++s)
        image.SetText(at + 64 + 13 * static_cast<std::size_t>(s), 13, 12, texts.Text(tseries::text::kShift1 + s));
    image.SetU8(at + 53, 3);
    for (int c = 0; c < channels; ++c) {
        const std::size_t record = at + 12 * static_cast<std::size_t>(c);
        image.SetU8(record + 5, 2);
        image.SetU8(record + 6, 2);
        image.Set<uint32_t>(record + 12, 100);
    }
}

// The print times are instrument-local seconds, as the page stores them.
void DefaultPrint(Image& image, const K55Form& form) {
    const std::size_t at = form.print.block.at;
    const PrintPlaces& places = PrintPlacesOf(form);
    const int64_t now = tz::UtcToLocalTime(static_cast<int64_t>(std::time(nullptr)));
    SetPrintTime(image, form, at + places.start, now);
    SetPrintTime(image, form, at + places.end, now);
    image.Set<uint16_t>(at + places.interval, 1);
}

}  // namespace

void InitDefault(Image& image, const tseries::Model& model, const cfg::TextTable& texts) {
    const K55Form& form = FormOf(model);
    const std::size_t system = form.system.block.at;
    image.SetText(system + 2, 32, 32, texts.Text(tseries::text::kAlias));
    image.SetU8(system + 40, 0);
    image.Set<int16_t>(system + 42, 0);
    image.Set<uint16_t>(system + 44, 1);
    image.Set<uint16_t>(system + kAnalogInputsAt, kChannels);
    image.Set<uint16_t>(form.display.block.at + 12, 5);
    const int channels = std::min(tseries::InputChannelCount(model, image), kChannels);
    for (int c = 0; c < channels; ++c) DefaultInput(image, form, texts, c);
    DefaultReport(image, form, texts, channels);
    DefaultPrint(image, form);
    tseries::DefaultComm(image, form.comm);
}

}  // namespace k55
