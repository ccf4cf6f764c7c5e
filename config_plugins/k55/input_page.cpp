// Input page (template 5005): one channel's input record at a time, its
// ranges filled from the signal table when a type or signal is chosen, in
// Fahrenheit for a sensor whose unit is the Fahrenheit sign, as a
// logarithmic range for the vacuum gauges.
#include <optional>

#include "input_rules.h"
#include "log_code.h"
#include "page_controls.h"
#include "pages.h"
#include "signals.h"
#include "text_ids.h"
#include "tseries_signal_table.h"

namespace k55 {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = InputPage::Row;
using namespace text;

constexpr int P = tseries::kInputPage;
// Offsets within one channel's input record. DefaultInput writes the same places with plain
// numbers, so a change here must be made there too.
constexpr std::size_t kTag = 2, kType = 18, kSignal = 19, kUnit = 20, kSignalHigh = 32, kSignalLow = 34, kViewHigh = 36,
                      kViewLow = 38, kPrecision = 40, kFilter = 41, kCut = 42, kBurnout = 43, kFrequency = 44,
                      kFrequencyDecimals = 46, kK = 48, kKDecimals = 50, kB = 52;
constexpr std::size_t kTagBytes = 16, kUnitBytes = 10;
// The high byte holds the mantissa in tenths and the low byte the exponent: 0x0A is 10, read as
// 1.0, and 0x09 is the power 9.
constexpr uint16_t kVacuumHigh = 0x0A09, kVacuumLow = 0x0A00;  // 1.0E+9 and 1.0E+0

// The two tables below fill these members by position, so a new member must be put at the same
// place in both.
struct Ids {
    int tag, type, signal, unit, signalHigh, signalLow, viewHigh, viewLow, filter, cut, burnout, frequency, k, b, last,
        next, copy, paste;
};
constexpr Ids kShared{5148, 5136, 5138, 5133, 5046, 5045, 5048, 5047, 5052,
                      5053, 5140, 5059, 5049, 5050, 5055, 5054, 5057, 5058};
// The numberings overlap: 5047 is the low view value in kShared but the high signal value here. An
// id means something only through the table of the current form, never as a number on its own.
constexpr Ids kOwn{5171, 5168, 5169, 5166, 5047, 5046, 5049, 5048, 5053,
                   5054, 5170, 5061, 5050, 5051, 5056, 5055, 5058, 5059};

// On a virtual channel the type and signal can be seen but not chosen.
bool Typed(const InputPage& p) { return !p.OnVirtualChannel(); }
// For a type that follows a sensor the signal range comes from the signal table through SetRanges,
// so it is not open to typing.
bool SignalRangeTyped(const InputPage& p) { return !FollowsSensor(p.Type()); }
bool Frequency(const InputPage& p) { return p.Type() == kFreqType; }
bool Cut(const InputPage& p) { return p.Type() != kFreqType; }
int SignalDecimalsOf(const InputPage& p) { return p.SignalDecimals(); }
int PrecisionOf(const InputPage& p) { return p.Precision(); }

constexpr cfg::Field Int16(std::size_t offset) { return {.show = Show::Number, .type = Stored::S16, .offset = offset}; }
constexpr cfg::Field Text(std::size_t offset, std::size_t bytes) {
    return {
        .show = Show::Text, .type = Stored::Text, .offset = offset, .bytes = bytes, .encoding = cfg::TextEncoding::Gbk};
}

// One byte holds the value in tenths, so 25 reads as 2.5 and 25.5 is the highest it can store. The
// hold function is added afterwards because Number is not given one.
Row Tenths(int id, int label, int row, std::size_t offset, bool (*enabled)(const InputPage&) = nullptr) {
    Row tenths = Number<InputPage>(id, LabelId(P, label), row, 0, tseries::Tenths(Stored::U8, offset), enabled);
    tenths.hold = tseries::HeldToTenths<InputPage>;
    return tenths;
}
Row Button(int id, int text, int row, int column, cfg::Outcome (*press)(InputPage&)) {
    return {
        .id = id, .kind = ControlKind::Button, .text = LabelId(P, text), .row = row, .column = column, .press = press};
}
Row Label(int text, int row) {
    return {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, text), .row = row, .column = 2};
}

}  // namespace

// The control ids come from the form, but the labels are looked up under the kShared ids in both
// forms. A new control therefore needs an id in both tables and a single label.
std::vector<Row> InputPage::RowsOf(const PageLayout& layout) {
    const Ids& id = FormOf(layout).ownIds ? kOwn : kShared;
    return {
        tseries::ChannelSelector<InputPage>(5032, LabelId(P, 5032)),
        Button(id.last, 5055, 0, 2, [](InputPage& p) { return p.SelectChannel(p.Channel() - 1); }),
        Button(id.next, 5054, 0, 3, [](InputPage& p) { return p.SelectChannel(p.Channel() + 1); }),
        {.id = id.tag, .kind = ControlKind::Edit, .label = LabelId(P, 5148), .row = 1, .field = Text(kTag, kTagBytes)},
        {.id = id.unit,
         .kind = ControlKind::EditCombo,
         .label = LabelId(P, 5133),
         .row = 1,
         .column = 2,
         .field = Text(kUnit, kUnitBytes),
         .stored = [](InputPage& p) { p.UnitStored(); }},
        {.id = id.type,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5136),
         .row = 2,
         .field = tseries::SelectionByte(kType),
         .enabled = Typed,
         .options = [](const InputPage& p) { return p.TypeOptions(); },
         .select = [](InputPage& p, int index) { return p.SelectType(index); }},
        {.id = id.signal,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5138),
         .row = 2,
         .column = 2,
         .field = tseries::SelectionByte(kSignal),
         .enabled = Typed,
         .options = [](const InputPage& p) { return p.SignalOptions(); },
         .select = [](InputPage& p, int index) { return p.SelectSignal(index); }},
        Number<InputPage>(id.signalLow, LabelId(P, 5045), 3, 0, Int16(kSignalLow), SignalRangeTyped, SignalDecimalsOf),
        Number<InputPage>(id.signalHigh, 0, 3, 2, Int16(kSignalHigh), SignalRangeTyped, SignalDecimalsOf),
        Number<InputPage>(id.viewLow, LabelId(P, 5047), 4, 0, Int16(kViewLow), nullptr, PrecisionOf),
        Number<InputPage>(id.viewHigh, 0, 4, 2, Int16(kViewHigh), nullptr, PrecisionOf),
        {.id = 5004,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5004),
         .row = 5,
         .field = tseries::SelectionByte(kPrecision),
         .options = [](const InputPage& p) { return p.PrecisionOptions(); },
         .select = [](InputPage& p, int index) { return p.SelectPrecision(index); }},
        Combo<InputPage>(id.burnout, LabelId(P, 5140), 5, 2, tseries::SelectionByte(kBurnout, ListId(P, 5140))),
        Number<InputPage>(id.k, LabelId(P, 5049), 6, 0, tseries::TypedNumber(Stored::S16, kK, kKDecimals)),
        Number<InputPage>(id.b, LabelId(P, 5050), 6, 2, Int16(kB), nullptr, PrecisionOf),
        Tenths(id.filter, 5052, 7, kFilter),
        Label(1, 7),
        Tenths(id.cut, 5053, 8, kCut, Cut),
        Label(2, 8),
        Number<InputPage>(id.frequency, LabelId(P, 5059), 9, 0,
                          tseries::TypedNumber(Stored::S16, kFrequency, kFrequencyDecimals), Frequency),
        Button(id.copy, 5057, 10, 0, [](InputPage& p) { return p.Copy(); }),
        Button(id.paste, 5058, 10, 1, [](InputPage& p) { return p.Paste(); }),
    };
}

// The rows are built from the layout before the page exists. Whatever depends on the channel
// shown, such as options, decimals and enabling, is therefore given as a function that takes the
// page.
InputPage::InputPage(tseries::Device& device) : ChannelPage(RowsOf(*device.model().layout), {}, device, 5032) {}

// The place moves with the channel shown and has the fixed length kInputBytes, which Copy and
// Paste rely on too.
std::pair<std::size_t, std::size_t> InputPage::Place(int) const {
    return {Layout().input.records.Of(Channel()), kInputBytes};
}

// This is the byte as stored and may lie beyond the type table, so code that indexes the table has
// to check it first.
int InputPage::Type() const { return Record(0)[kType]; }

int InputPage::SignalDecimals() const {
    const auto signals = SignalsOf(FormOf(Layout()).signalForm);
    const int signal = Record(0)[kSignal];
    // A signal number outside the table is read as having no decimals.
    return signal < static_cast<int>(signals.size()) ? signals[signal].signalDecimals : 0;
}

// Held to three decimals whatever the byte says: a stored 7 is shown as 3.
int InputPage::Precision() const { return std::min<int>(Record(0)[kPrecision], 3); }

bool InputPage::OnVirtualChannel() const { return IsVirtual(device(), Channel()); }

cfg::Options InputPage::TypeOptions() const {
    const auto types = ChannelTypesOf(FormOf(Layout()).signalForm);
    // The choice's index is the type number itself, so the types open to analog channels must come
    // first in the table. A virtual channel gets the full list, so that a type after them still
    // has a name to show.
    const int count =
        OnVirtualChannel() ? static_cast<int>(types.size()) : AnalogTypeCount(FormOf(Layout()).signalForm);
    const bool english = Texts().language == cfg::PluginLanguage::kEnglish;
    cfg::Options options;
    for (int t = 0; t < count; ++t) options.items.emplace_back(english ? types[t].englishName : types[t].chineseName);
    return options;
}

cfg::Options InputPage::SignalOptions() const {
    const auto types = ChannelTypesOf(FormOf(Layout()).signalForm);
    const bool english = Texts().language == cfg::PluginLanguage::kEnglish;
    cfg::Options options;
    // For an unknown type the list stays empty, and SelectSignal then refuses every index.
    if (Type() >= static_cast<int>(types.size())) return options;
    for (uint8_t s : types[Type()].signals) {
        const SignalRange& signal = SignalsOf(FormOf(Layout()).signalForm)[s];
        options.items.emplace_back(english ? signal.englishName : signal.chineseName);
        // The stored value is the signal's number in the signal table, not its position in this
        // list. A type offering signals 4 and 7 stores 7 for the second choice.
        options.values.push_back(s);
    }
    return options;
}

cfg::Options InputPage::PrecisionOptions() const {
    const auto types = ChannelTypesOf(FormOf(Layout()).signalForm);
    // The highest precision is itself a choice: 2 offers 0, 1 and 2. An unknown type offers only
    // 0.
    const int most = Type() < static_cast<int>(types.size()) ? types[Type()].maxPrecision : 0;
    return tseries::TwoDigits(most + 1, "%d");
}

// A type starts with its first signal and that signal's ranges.
cfg::Outcome InputPage::SelectType(int index) {
    const auto types = ChannelTypesOf(FormOf(Layout()).signalForm);
    if (index < 0 || index >= static_cast<int>(TypeOptions().items.size())) return {};
    const auto record = Record(0);
    // The whole record is kept because the type has to be written before it is known whether the
    // ranges will be accepted.
    const std::vector<uint8_t> before(record.begin(), record.end());
    // SetRanges reads the type from the record to decide on vacuum and Fahrenheit, so the new one
    // must be in place before the call.
    record[kType] = static_cast<uint8_t>(index);
    // Each type must offer at least one signal, or there would be no front to take.
    const cfg::Outcome outcome = SetRanges(types[index].signals.front(), true);
    // A message means the ranges were refused; putting the old bytes back keeps the new type from
    // standing beside the old type's ranges.
    if (!outcome.message.empty()) std::copy(before.begin(), before.end(), record.begin());
    return outcome;
}

cfg::Outcome InputPage::SelectSignal(int index) {
    const cfg::Options options = SignalOptions();
    if (index < 0 || index >= static_cast<int>(options.values.size())) return {};
    // Turns the position in the list into the signal's number, which is what SetRanges expects.
    return SetRanges(options.values[index], true);
}

void InputPage::UnitStored() {
    // The unit decides between Celsius and Fahrenheit ranges, so a sensor's ranges are worked out
    // again from the table. Passing false keeps the user's precision, k and b.
    if (FollowsSensor(Type())) SetRanges(Record(0)[kSignal], false);
}

// The signal's ranges, in Fahrenheit for a sensor whose unit is the
// Fahrenheit sign; a new signal also sets its precision, k = 1 and b = 0.
// Nothing is written when a value would not fit its field.
cfg::Outcome InputPage::SetRanges(int signal, bool newSignal) {
    const auto signals = SignalsOf(FormOf(Layout()).signalForm);
    if (signal < 0 || signal >= static_cast<int>(signals.size())) return {};
    const auto record = Record(0);
    const int type = record[kType];
    // A copy, since the vacuum and Fahrenheit cases replace values that must stay unchanged in the
    // table.
    SignalRange ranges = signals[signal];
    if (IsVacuum(type)) {
        // The casts only change the type: 0x0A09 is 2569 and fits a signed 16-bit field, so the
        // code's bits are kept. The signal range still comes from the table.
        ranges.viewHigh = static_cast<int16_t>(kVacuumHigh);
        ranges.viewLow = static_cast<int16_t>(kVacuumLow);
    } else if (FollowsSensor(type) && tseries::IsFahrenheitUnit(record.subspan(kUnit, kUnitBytes))) {
        // The conversion comes before the first write, so a refusal leaves the record as it was.
        const std::optional<SignalRange> fahrenheit = tseries::InFahrenheit(ranges);
        if (!fahrenheit) return {std::string(Texts().Text(tseries::text::kFahrenheitRefused))};
        ranges = *fahrenheit;
    }
    const std::size_t at = Place(0).first;
    image().Set<int16_t>(at + kSignalHigh, ranges.signalHigh);
    image().Set<int16_t>(at + kSignalLow, ranges.signalLow);
    image().Set<int16_t>(at + kViewHigh, ranges.viewHigh);
    image().Set<int16_t>(at + kViewLow, ranges.viewLow);
    // After a change of unit the work ends here, with the signal, precision, k and b untouched.
    if (!newSignal) return {};
    image().SetU8(at + kSignal, static_cast<uint8_t>(signal));
    // A vacuum range is a code without decimals of its own, so its precision is 0.
    image().SetU8(at + kPrecision, IsVacuum(type) ? 0 : ranges.defaultPrecision);
    // The decimals already chosen for k are kept, up to the most that can be typed, and k = 1 is
    // written in that scale: with 2 decimals it is stored as 100.
    const int kDecimals = std::min<int>(image().U8(at + kKDecimals), cfg::kMostTypedDecimals);
    image().SetU8(at + kKDecimals, static_cast<uint8_t>(kDecimals));
    image().Set<int16_t>(at + kK, static_cast<int16_t>(cfg::PowerOfTen(kDecimals)));
    image().Set<int16_t>(at + kB, 0);
    return {};
}

// The view range and b keep their meaning at the new decimals (a vacuum
// range is a code and keeps it).
cfg::Outcome InputPage::SelectPrecision(int index) {
    if (index < 0 || index >= static_cast<int>(PrecisionOptions().items.size())) return {};
    const auto record = Record(0);
    // b is shown with the page's precision, so it is rescaled for each type, the view range only
    // when it is a plain number. Going from 1 decimal to 2, a stored 125 (12.5) has to become 1250
    // to mean the same.
    std::vector<std::size_t> scaled{kB};
    if (!IsVacuum(Type())) scaled.insert(scaled.end(), {kViewHigh, kViewLow});
    if (!tseries::RescalePrecision(record, scaled, record[kPrecision], index))
        return {std::string(Texts().Text(tseries::text::kPrecisionRefused))};
    // Written last, because the rescaling needs the old precision to know the factor.
    record[kPrecision] = static_cast<uint8_t>(index);
    return {};
}

cfg::Outcome InputPage::Copy() {
    const auto record = Record(0);
    // Takes the bytes as they are now, so later edits to this channel do not reach what Paste
    // writes.
    copied_.emplace(record.begin(), record.end());
    return {};
}

// The whole record, tag and checksum included.
cfg::Outcome InputPage::Paste() {
    // The bytes go in as copied, without SetRanges, so type, unit and ranges arrive together. They
    // fit because each record here is kInputBytes long.
    if (copied_) std::copy(copied_->begin(), copied_->end(), Record(0).begin());
    return {};
}

cfg::Outcome InputPage::Edit(int id, std::string_view text) {
    const Ids& ids = FormOf(Layout()).ownIds ? kOwn : kShared;
    // A vacuum type's view range is typed as a logarithmic number and stored as its 16-bit code,
    // so it must not reach the ordinary number field. Text that LogCode cannot read gives a
    // message and stores nothing.
    if ((id == ids.viewHigh || id == ids.viewLow) && IsVacuum(Type())) {
        const std::optional<uint16_t> code = LogCode(text);
        if (!code) return {std::string(Texts().Text(MessageId(P, 0)))};
        image().Set<uint16_t>(Place(0).first + (id == ids.viewHigh ? kViewHigh : kViewLow), *code);
        return {};
    }
    return ChannelPage::Edit(id, text);
}

bool InputPage::TextChanged(int id, std::string_view text) {
    const Ids& ids = FormOf(Layout()).ownIds ? kOwn : kShared;
    // True only for the view range of a vacuum type, and only when the text typed so far cannot be
    // the beginning of a logarithmic number.
    return (id == ids.viewHigh || id == ids.viewLow) && IsVacuum(Type()) && !IsLogTextPrefix(text);
}

void InputPage::Show(cfg::PageView& view) const {
    // Until something has been copied, the first showing takes the first channel's record as the
    // copy. Paste pressed before Copy therefore writes that record as it stood then, not as it is
    // now.
    if (!copied_) {
        const auto first = image().Bytes(Layout().input.records.Of(0), kInputBytes);
        copied_.emplace(first.begin(), first.end());
    }
    const Ids& ids = FormOf(Layout()).ownIds ? kOwn : kShared;
    // As a plain number the code 0x0A09 would read 2569, so both view texts are set here from the
    // code.
    if (IsVacuum(Type())) {
        view[ids.viewHigh].text = LogText(image().Get<uint16_t>(Place(0).first + kViewHigh));
        view[ids.viewLow].text = LogText(image().Get<uint16_t>(Place(0).first + kViewLow));
    }
    for (std::string_view unit : tseries::UnitNames()) view[ids.unit].items.emplace_back(unit);
}

}  // namespace k55
