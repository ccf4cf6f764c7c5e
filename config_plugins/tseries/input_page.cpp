// Input page (template 5005): one channel's input record at a time, with the
// signal table's ranges, the precision, unit and paste rules of the T-series
// input pages, and the calibration dialog in the models that have it. The
// ranges, k and b are held to the model's entry limits and filter and cut to
// 0.0 .. 9.9 by their rows, so that what is typed, pasted or loaded meets one
// rule.
#include <algorithm>

#include "entry_limits.h"
#include "input_record.h"
#include "shared_pages.h"
#include "tseries_signal_table.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = InputPage::Row;
using text::LabelId;
using text::ListId;
namespace in = input;

constexpr int P = kInputPage;
constexpr int kTagId = 5148, kUnitId = 5133, kFilterId = 5052, kCutId = 5053;
// Caps Precision() and serves as the bound when the stored channel type has no table entry.
constexpr int kMaxPrecision = 3;

// Range takes plain function pointers, so these wrappers turn the page's queries into free
// functions.
bool EditableOf(const InputPage& p) { return p.Editable(); }
bool TenthsShown(const InputPage& p) { return p.Layout().input.tenths == InputLayout::Tenths::kShown; }
bool SignalEditableOf(const InputPage& p) { return p.SignalEditable(); }
// The view range, b and a k without its own decimals are integers scaled by the precision, so they
// can be edited only while the stored precision is one that PrecisionKnown accepts.
bool ViewEditableOf(const InputPage& p) { return p.Editable() && p.PrecisionKnown(); }
int SignalDecimalsOf(const InputPage& p) { return p.SignalDecimals(); }
int PrecisionOf(const InputPage& p) { return p.Precision(); }
bool Never(const InputPage&) { return false; }

constexpr cfg::Field Number(std::size_t offset, Stored type = Stored::S16, int decimals = 0) {
    return {.show = Show::Number, .type = type, .offset = offset, .decimals = decimals};
}
constexpr cfg::Field Byte(std::size_t offset, Show show = Show::Option, int optionsId = 0) {
    return {.show = show, .type = Stored::U8, .offset = offset, .optionsId = optionsId};
}

// A hold function receives just the page and the stored integer, so the field's offset is a
// template argument: each instantiation is a function that knows which field it limits.
template <std::size_t At>
int64_t EntryLimitedOf(const InputPage& p, int64_t stored) {
    return p.EntryLimited(At, stored);
}

// A range, b, or k in the precision's decimals: held to the entry limits.
template <std::size_t At>
Row Range(int id, int row, int column, int (*decimals)(const InputPage&), bool (*enabled)(const InputPage&)) {
    // A pair shares one row: column 0 carries the label, and any other column argument lands in
    // column 2 without one.
    return {.id = id,
            .kind = ControlKind::NumEdit,
            .label = column == 0 ? LabelId(P, id) : 0,
            .row = row,
            .column = column == 0 ? 0 : 2,
            .field = Number(At),
            .enabled = enabled,
            .decimals = decimals,
            .hold = EntryLimitedOf<At>};
}

// The row is visible only where the layout shows the tenths, though RowsOf also adds it where they
// are hidden.
Row TenthsRow(int id, int row, Stored type, std::size_t offset) {
    return {.id = id,
            .kind = ControlKind::NumEdit,
            .label = LabelId(P, id),
            .row = row,
            .field = Tenths(type, offset),
            .enabled = EditableOf,
            .visible = TenthsShown,
            .hold = HeldToTenths<InputPage>};
}

Row ButtonRow(int id, int row, int column, cfg::Outcome (*press)(InputPage&)) {
    return {
        .id = id, .kind = ControlKind::Button, .text = LabelId(P, id), .row = row, .column = column, .press = press};
}

// k keeps the fraction digits typed (fewer when its 16 bits or the entry
// limits need it, so that a value the instrument can hold is never stored as
// another) where the record keeps its decimals, and has the precision's
// elsewhere.
Row KRow(const InputLayout& layout) {
    // With no decimals of its own, k is one more value scaled by the precision, and is locked with
    // the others while that precision is unknown. With its own, it depends on the page being
    // editable and nothing else.
    if (layout.kDecimalsAt == kAbsent) return Range<in::kK>(5049, 7, 0, PrecisionOf, ViewEditableOf);
    return {.id = 5049,
            .kind = ControlKind::NumEdit,
            .label = LabelId(P, 5049),
            .row = 7,
            .field = TypedNumber(Stored::S16, in::kK, layout.kDecimalsAt),
            .enabled = EditableOf,
            .hold = EntryLimitedOf<in::kK>};
}

}  // namespace

// Runs while the base class is still being constructed, so it may use the layout but no member of
// the page. Whatever varies with the channel is reached later, through callbacks that are given
// the page.
std::vector<Row> InputPage::RowsOf(const PageLayout& layout) {
    // The order matters: the "Disable" check is inserted at index 4, just behind the selector, the
    // two buttons and the tag. A row added ahead of the unit moves that place.
    std::vector<Row> rows{
        ChannelSelector<InputPage>(5032, LabelId(P, 5032)),
        ButtonRow(5055, 0, 2, [](InputPage& p) { return p.SelectChannel(p.Channel() - 1); }),
        ButtonRow(5054, 0, 3, [](InputPage& p) { return p.SelectChannel(p.Channel() + 1); }),
        {.id = kTagId,
         .kind = ControlKind::Edit,
         .label = LabelId(P, kTagId),
         .row = 1,
         .enabled = EditableOf,
         .edit = [](InputPage& p, std::string_view text) { return p.StoreTag(text); }},
        {.id = kUnitId,
         .kind = ControlKind::EditCombo,
         .label = LabelId(P, kUnitId),
         .row = 2,
         .enabled = EditableOf,
         .edit = [](InputPage& p, std::string_view text) { return p.StoreUnit(text); }},
        {.id = 5140,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5140),
         .row = 2,
         .column = 2,
         .field = Byte(in::kBurnout, Show::Option, ListId(P, 5140)),
         .enabled = EditableOf},
        {.id = 5136,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5136),
         .row = 3,
         .field = Byte(in::kChannelType),
         .enabled = EditableOf,
         .options = [](const InputPage& p) { return p.ChannelTypeOptions(); },
         .select = [](InputPage& p, int index) { return p.SelectChannelType(index); }},
        {.id = 5138,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5138),
         .row = 3,
         .column = 2,
         .field = Byte(in::kSignalType),
         .enabled = EditableOf,
         .options = [](const InputPage& p) { return p.SignalOptions(); },
         .select = [](InputPage& p, int index) { return p.SelectSignal(index); }},
        {.id = 5004,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5004),
         .row = 4,
         .field = Byte(in::kPrecision),
         .enabled = EditableOf,
         .options = [](const InputPage& p) { return p.PrecisionOptions(); },
         .select = [](InputPage& p, int index) { return p.SelectPrecision(index); }},
        Range<in::kSignalLow>(5045, 5, 0, SignalDecimalsOf, SignalEditableOf),
        Range<in::kSignalHigh>(5046, 5, 2, SignalDecimalsOf, SignalEditableOf),
        Range<in::kViewLow>(5047, 6, 0, PrecisionOf, ViewEditableOf),
        Range<in::kViewHigh>(5048, 6, 2, PrecisionOf, ViewEditableOf),
        KRow(layout.input),
        Range<in::kB>(5050, 7, 2, PrecisionOf, ViewEditableOf),
    };
    // "Disable" beside the tag.
    if (layout.input.disabledAt != kAbsent)
        rows.insert(rows.begin() + 4, {.id = 5056,
                                       .kind = ControlKind::Check,
                                       .text = LabelId(P, 5056),
                                       .row = 1,
                                       .column = 3,
                                       .field = Byte(layout.input.disabledAt, Show::Check)});
    // Filter and cut: a model may keep them off the page (hidden) or have no rows for them.
    if (layout.input.tenths != InputLayout::Tenths::kAbsent) {
        // In the record the filter is one byte and the cut two, hence the different stored types.
        rows.push_back(TenthsRow(kFilterId, 8, Stored::U8, in::kFilter));
        rows.push_back(TenthsRow(kCutId, 9, Stored::U16, in::kCut));
        // These labels have no visible callback, so they are added only where the fields beside
        // them can be seen.
        if (layout.input.tenths == InputLayout::Tenths::kShown) {
            rows.push_back({.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 1), .row = 8, .column = 2});
            rows.push_back({.id = 0, .kind = ControlKind::Label, .text = LabelId(P, 2), .row = 9, .column = 2});
        }
    }
    rows.push_back(ButtonRow(5057, 10, 1, [](InputPage& p) { return p.Copy(); }));
    rows.push_back(ButtonRow(5058, 10, 2, [](InputPage& p) { return p.Paste(); }));
    if (layout.input.calibration.count > 0)
        rows.push_back(ButtonRow(5059, 10, 3, [](InputPage& p) { return p.Correct(); }));
    // The instrument's square-root flag: carried in the record, never shown.
    if (layout.input.squareRoot)
        rows.push_back({.id = 5051,
                        .kind = ControlKind::Check,
                        .text = LabelId(P, 5051),
                        .row = 4,
                        .column = 3,
                        .field = Byte(in::kSqrt, Show::Check),
                        .enabled = Never,
                        .visible = Never});
    return rows;
}

// 5032 repeats the id RowsOf gives the channel selector; change both together.
InputPage::InputPage(Device& device, std::vector<Row> more)
    : ChannelPage(RowsOf(*device.model().layout), std::move(more), device, 5032, device.model().layout->input.bias) {}

// The argument is ignored: whatever it is, the place is the current channel's record, as offset
// and length.
std::pair<std::size_t, std::size_t> InputPage::Place(int) const {
    return {In().records.Of(Channel()), In().records.bytes};
}

// The calibration span points into the image, so what a rule writes there is already in the
// configuration. It stays empty in models without calibration, which the rules take as nothing to
// rescale.
ChannelRecords InputPage::Records() const {
    ChannelRecords records{Record(0), {}, In(), device().variant().entryLimits};
    if (HasCalibration()) records.calibration = image().Bytes(In().calibration.Of(Channel()), In().calibration.bytes);
    return records;
}

// A layout without the flag can always be edited; with it, zero means the channel is enabled.
bool InputPage::Editable() const { return In().disabledAt == kAbsent || Record(0)[In().disabledAt] == 0; }

int64_t InputPage::EntryLimited(std::size_t at, int64_t stored) const {
    // The namespace is spelled out because this member hides the free function of the same name.
    return tseries::EntryLimited(Record(0), In(), device().variant(), at, stored);
}
bool InputPage::HasCalibration() const { return In().calibration.count > 0; }

bool InputPage::PrecisionKnown() const {
    // Tests the raw stored byte rather than Precision(), which has already been capped and would
    // hide a value out of range.
    const ChannelType* type = ChannelTypeOf(In().tables, Record(0)[in::kChannelType]);
    return Record(0)[in::kPrecision] <= (type != nullptr ? type->maxPrecision : kMaxPrecision);
}

// A thermocouple's or RTD's signal range comes with its signal and is not typed. Any other needs a
// table row, which also supplies the decimals it is shown with.
bool InputPage::SignalEditable() const {
    return Editable() && !FollowsSensor(Record(0)[in::kChannelType]) &&
           SignalRangeOf(In().tables, Record(0)[in::kSignalType]) != nullptr;
}

int InputPage::SignalDecimals() const {
    const SignalRange* range = SignalRangeOf(In().tables, Record(0)[in::kSignalType]);
    // The 0 serves display alone, since SignalEditable locks the range when the row is absent.
    return range != nullptr ? range->signalDecimals : 0;
}

// A stored 7, for example, is read as 3; the record itself is not corrected.
int InputPage::Precision() const { return std::min<int>(Record(0)[in::kPrecision], kMaxPrecision); }

// A model without the "Digital" type knows neither it nor its signals.
cfg::Options InputPage::ChannelTypeOptions() const {
    const bool english = Texts().language == cfg::PluginLanguage::kEnglish;
    const auto types = ChannelTypes(In().tables);
    // The type left out is the last of the table, so the remaining positions still equal the
    // stored channel type, which SelectChannelType relies on.
    const std::size_t count = types.size() - (In().digital ? 0 : 1);
    cfg::Options options;
    for (std::size_t i = 0; i < count; ++i)
        options.items.emplace_back(english ? types[i].englishName : types[i].chineseName);
    return options;
}

// A stored channel type outside the list offers no signals and no precision.
cfg::Options InputPage::SignalOptions() const {
    cfg::Options options;
    const cfg::Options types = ChannelTypeOptions();
    const int channelType = Record(0)[in::kChannelType];
    // Measured against the list offered, not the whole table, so a type this model lacks gets no
    // signals even if the table has it. The check also has to come before the unchecked
    // dereference below.
    if (channelType >= static_cast<int>(types.items.size())) return options;
    const bool english = Texts().language == cfg::PluginLanguage::kEnglish;
    for (const uint8_t signal : ChannelTypeOf(In().tables, channelType)->signals) {
        // Every signal a channel type lists needs a row in the range table, because the result is
        // dereferenced without a test.
        const SignalRange& range = *SignalRangeOf(In().tables, signal);
        options.items.emplace_back(english ? range.englishName : range.chineseName);
        // A position in this list is not the signal type, so the type is kept alongside it for
        // SelectSignal to look up.
        options.values.push_back(signal);
    }
    return options;
}

cfg::Options InputPage::PrecisionOptions() const {
    cfg::Options options;
    const ChannelType* type = ChannelTypeOf(In().tables, Record(0)[in::kChannelType]);
    if (type == nullptr || ChannelTypeOptions().items.size() <= Record(0)[in::kChannelType]) return options;
    // The list starts at 0 without gaps, so an index is the precision itself and SelectPrecision
    // passes it on unchanged.
    for (int p = 0; p <= type->maxPrecision; ++p) options.items.push_back(std::to_string(p));
    return options;
}

// An empty message means the change was taken; StoreUnit depends on that to decide whether to put
// the old unit back.
cfg::Outcome InputPage::Refused(Refusal refusal) const {
    switch (refusal) {
        case Refusal::kNone: return {};
        case Refusal::kPrecision: return {std::string(Texts().Text(text::kPrecisionRefused))};
        case Refusal::kFahrenheit: return {std::string(Texts().Text(text::kFahrenheitRefused))};
    }
    return {};
}

cfg::Outcome InputPage::SelectChannelType(int index) {
    // An index outside the list, such as -1, changes nothing and gives no message.
    if (index < 0 || index >= static_cast<int>(ChannelTypeOptions().items.size())) return {};
    const ChannelRecords records = Records();
    const uint8_t before = records.input[in::kChannelType];
    // The new type must be in the record before the rule runs, because SetRanges reads it there to
    // choose between Fahrenheit, vacuum and table ranges. ApplySignalType undoes only its own
    // work, so on a refusal the old type is put back here.
    records.input[in::kChannelType] = static_cast<uint8_t>(index);
    // A new channel type starts with the first signal it lists, so that list must not be empty.
    const Refusal refusal = ApplySignalType(records, ChannelTypeOf(In().tables, index)->signals.front());
    if (refusal != Refusal::kNone) records.input[in::kChannelType] = before;
    return Refused(refusal);
}

cfg::Outcome InputPage::SelectSignal(int index) {
    const cfg::Options signals = SignalOptions();
    if (index < 0 || index >= static_cast<int>(signals.values.size())) return {};
    return Refused(ApplySignalType(Records(), signals.values[static_cast<std::size_t>(index)]));
}

cfg::Outcome InputPage::SelectPrecision(int index) {
    if (index < 0 || index >= static_cast<int>(PrecisionOptions().items.size())) return {};
    return Refused(ChangePrecision(Records(), index));
}

cfg::Outcome InputPage::Copy() {
    const auto record = Record(0);
    // Keeps the bytes, not a span, so later edits of this channel do not change what Paste writes.
    copied_.emplace(record.begin(), record.end());
    return {};
}

cfg::Outcome InputPage::Paste() {
    // With nothing copied yet, the first channel's record is pasted. Show usually has filled
    // copied_ by then.
    if (!copied_) {
        const auto first = image().Bytes(In().records.Of(0), In().records.bytes);
        copied_.emplace(first.begin(), first.end());
    }
    // The copy and the target both have the length records.bytes, as PasteInput needs.
    return Refused(PasteInput(Records(), *copied_));
}

cfg::Outcome InputPage::Correct() {
    // Without a runner the button does nothing.
    if (!HasCalibration() || !runner_) return {};
    // Records() returns a temporary, but the span taken from it points into the image and outlives
    // it.
    runner_(std::make_unique<CalibrationDialog>(Records().calibration, Precision(), Texts(), Form()));
    return {};
}

cfg::Outcome InputPage::StoreTag(std::string_view text) {
    // The full 16-byte field is cleared, yet at most tagLimit bytes of it are filled.
    image().SetText(In().records.Of(Channel()) + in::kTag, in::kTagField, In().tagLimit, text);
    return {};
}

// A unit is held to its field, the bytes after it (k's decimals in some
// models) never written.
cfg::Outcome InputPage::StoreUnit(std::string_view text) {
    const std::size_t at = In().records.Of(Channel()) + in::kUnit;
    const auto before = image().Bytes(at, In().unitBytes);
    // A real copy is needed: before is a view into the image and shows the new bytes once SetText
    // has run.
    const std::vector<uint8_t> kept(before.begin(), before.end());
    image().SetText(at, In().unitBytes, In().unitLimit, text);
    // Storing the same unit again must stop here, since ApplyUnit would reset a sensor channel's
    // precision and ranges to the signal's defaults.
    if (std::equal(kept.begin(), kept.end(), before.begin())) return {};
    const cfg::Outcome outcome = Refused(ApplyUnit(Records()));
    // The unit was written ahead of the rule so that the rule could read it, hence a refusal has
    // to restore it here.
    if (!outcome.message.empty()) std::copy(kept.begin(), kept.end(), before.begin());
    return outcome;
}

void InputPage::Show(cfg::PageView& view) const {
    // Taken once, when the page is first shown with nothing copied. Later edits of the first
    // channel do not reach it unless Copy is pressed.
    if (!copied_) {
        const auto first = image().Bytes(In().records.Of(0), In().records.bytes);
        copied_.emplace(first.begin(), first.end());
    }
    const std::size_t at = In().records.Of(Channel());
    // The tag and unit rows have no field of their own, so their text is supplied here.
    view[kTagId].text = image().Text(at + in::kTag, in::kTagField);
    auto& unit = view[kUnitId];
    unit.text = image().Text(at + in::kUnit, In().unitBytes);
    for (const std::string_view name : UnitNames()) unit.items.emplace_back(name);
    const auto listed = std::find(unit.items.begin(), unit.items.end(), unit.text);
    // -1 marks a unit that is not among the listed names; its text is still shown.
    unit.selection = listed != unit.items.end() ? static_cast<int>(listed - unit.items.begin()) : -1;
}

}  // namespace tseries
