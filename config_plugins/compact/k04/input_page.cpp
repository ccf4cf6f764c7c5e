/*
 * Describes the input channel page as a table of rows, each tying a control to a field of the
 * current channel's block and to the rules for its state, range and choices. RowsOf fits the table
 * to the model variant and the constructor hands it to TableLogic, which works on the bytes Record
 * returns. Choices cascade: a new channel type selects its first signal, and a new signal presets
 * the decimals, the signal ends and the scale. Values live in the image itself, so an edit changes
 * it in place and the slot's mark records that it changed.
 */
#include "input_page.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "signal_table.h"
#include "text_ids.h"

namespace k04 {
namespace {

using namespace input_ids;
using cfg::ControlKind;
using cfg::Field;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<InputPage>;

// These limits are in displayed units. The stored integer is larger by the power of ten of its
// decimals, so an exponent of 9 with two decimals is stored as 900.
constexpr cfg::Range kValueRange{-9999, 999999};
constexpr cfg::Range kExponentRange{-9, 9};
constexpr cfg::Range kDigitalRange{0, 1};

// The rules the rows name.
bool IsDi(const InputPage& p) { return p.Block().channelType.get() == kChannelTypeDi; }
bool Editing(const InputPage& p) { return p.Editing(); }
bool EditingAnalog(const InputPage& p) { return p.Editing() && !IsDi(p); }
// When the page is not being edited or the channel is digital, kChannelTypeTc stands in for the
// real type. The test below refuses that type, so one expression closes the ends in all these
// cases.
bool SignalEndsOpen(const InputPage& p) {
    const int type = EditingAnalog(p) ? p.Block().channelType.get() : kChannelTypeTc;
    return type != kChannelTypeTc && type != kChannelTypeRtd;
}
bool Copying(const InputPage& p) { return p.Copying(); }
// Reads as 0 on a variant without vacuum computation, whatever the block holds there, so leftover
// bytes cannot switch the scale to exponents.
int VacuumAlgorithm(const InputPage& p) { return p.Variant().vacuum ? p.Block().vacuumAlgorithm.get() : 0; }
// The channel count is tested first, so no block is read for a page without channels. The
// constants appear for algorithm 1 alone, while Exponent holds for every algorithm but 0.
bool VacuumShown(const InputPage& p) { return p.ChannelCount() > 0 && VacuumAlgorithm(p) == 1; }
bool Exponent(const InputPage& p) { return VacuumAlgorithm(p) != 0; }

const SignalTypeInfo& Signal(const InputPage& p) { return FindSignal(p.Block().signalType.get()); }
int SignalDecimals(const InputPage& p) { return Signal(p).signalDecimals; }
// The signal table keeps its ends as integers with signalDecimals places. Ends may run downwards,
// hence the min and max: an entry from 2000 to 400 with two decimals gives the range 4 to 20.
cfg::Range SignalRange(const InputPage& p) {
    const double scale = static_cast<double>(cfg::PowerOfTen(SignalDecimals(p)));
    const double a = Signal(p).signalLow / scale, z = Signal(p).signalHigh / scale;
    return {std::min(a, z), std::max(a, z)};
}
// The exponent rule comes first, so a digital channel with a vacuum algorithm gets -9 to 9 and not
// 0 to 1.
cfg::Range ScaleRange(const InputPage& p) {
    return Exponent(p) ? kExponentRange : IsDi(p) ? kDigitalRange : kValueRange;
}

cfg::Options TypeOptions(const InputPage& p) {
    cfg::Options options;
    const auto names = p.Texts().List(text::kChannelTypes);
    for (int type : KindChannelTypes(p.Kind())) {
        // A type without a name in the text list still gets an entry, with empty text, so that
        // items and values keep the same length and stay paired by position.
        options.items.emplace_back(type < static_cast<int>(names.size()) ? names[type] : "");
        options.values.push_back(type);
    }
    return options;
}

// Lists the signals of the current channel type alone, so the choices change with the type.
// ApplyFirstSignal then moves the stored signal to one that is in the new list.
cfg::Options SignalOptions(const InputPage& p) {
    cfg::Options options;
    for (int code : ChannelTypeSignals(p.Block().channelType.get())) {
        options.items.emplace_back(FindSignal(code).name);
        options.values.push_back(code);
    }
    return options;
}

// No values are filled in, because the position is itself the number of decimals: a maxDecimals of
// 2 gives "0", "1" and "2". SetDecimals relies on this when it takes the chosen position as its
// argument.
cfg::Options DecimalOptions(const InputPage& p) {
    cfg::Options options;
    for (int d = 0; d <= Signal(p).maxDecimals; ++d) options.items.push_back(std::to_string(d));
    return options;
}

constexpr Field Number(Stored type, std::size_t offset) {
    return {.show = Show::Number, .type = type, .offset = offset};
}
// A number stored with the decimals kept beside it.
constexpr Field Scaled(Stored type, std::size_t offset, std::size_t decimalsAt,
                       cfg::TypedDecimals typed = cfg::TypedDecimals::kKept) {
    return {.show = Show::Number, .type = type, .offset = offset, .decimalsAt = decimalsAt, .typed = typed};
}
// Rows whose choices come from an `options` function leave optionsId at 0; the others name a text
// list here.
constexpr Field Option(std::size_t offset, int optionsId = 0) {
    return {.show = Show::Option, .type = Stored::U16, .offset = offset, .optionsId = optionsId};
}
constexpr Field Text(std::size_t offset, std::size_t bytes, int columns) {
    return {.show = Show::Text, .type = Stored::Text, .offset = offset, .bytes = bytes, .columns = columns};
}

// Offsets count from the start of the block, header included, which is also where the span
// returned by Record starts.
#define AT(field) offsetof(InputChannelBlock, field)

// Template 5005, in the order of its controls.
constexpr Row kRows[] = {
    {.id = kChannel,
     .kind = ControlKind::Combo,
     .label = kChannel,
     .enabled = Editing,
     .select = cfg::SelectChannel<InputPage>,
     .choosesPlaceOf = 0},
    {.id = kLast,
     .kind = ControlKind::Button,
     .text = kLast,
     .column = 2,
     .enabled = Editing,
     .press = cfg::StepChannel<InputPage, -1>},
    {.id = kNext,
     .kind = ControlKind::Button,
     .text = kNext,
     .column = 3,
     .enabled = Editing,
     .press = cfg::StepChannel<InputPage, 1>},
    {.id = kTag,
     .kind = ControlKind::Edit,
     .label = kTag,
     .row = 1,
     .field = Text(AT(tag), 48, 24),
     .enabled = Editing},
    {.id = kCopy,
     .kind = ControlKind::Button,
     .text = kCopy,
     .row = 1,
     .column = 2,
     .enabled = Editing,
     .press = cfg::StartCopy<InputPage>},
    {.id = kType,
     .kind = ControlKind::Combo,
     .label = kType,
     .row = 2,
     .field = Option(AT(channelType)),
     .enabled = Editing,
     .options = TypeOptions,
     .stored = [](InputPage& p) { p.ApplyFirstSignal(); }},
    {.id = kSignal,
     .kind = ControlKind::Combo,
     .label = kSignal,
     .row = 2,
     .column = 2,
     .field = Option(AT(signalType)),
     .enabled = Editing,
     .options = SignalOptions,
     .stored = [](InputPage& p) { p.ApplySignalPresets(); }},
    {.id = kUnit,
     .kind = ControlKind::Edit,
     .label = kUnit,
     .row = 3,
     .field = Text(AT(unit), 24, 12),
     .enabled = EditingAnalog},
    {.id = kDecimals,
     .kind = ControlKind::Combo,
     .label = kDecimals,
     .row = 3,
     .column = 2,
     .field = Option(AT(decimals)),
     .enabled = EditingAnalog,
     .options = DecimalOptions,
     .select = [](InputPage& p, int i) { return p.SetDecimals(i); }},
    {.id = kSignalLow,
     .kind = ControlKind::NumEdit,
     .label = kSignalLow,
     .row = 4,
     .field = Number(Stored::S16, AT(signalLow)),
     .enabled = SignalEndsOpen,
     .decimals = SignalDecimals,
     .range = SignalRange},
    {.id = kSignalHigh,
     .kind = ControlKind::NumEdit,
     .row = 4,
     .column = 3,
     .field = Number(Stored::S16, AT(signalHigh)),
     .enabled = SignalEndsOpen,
     .decimals = SignalDecimals,
     .range = SignalRange},
    {.id = kScaleLow,
     .kind = ControlKind::NumEdit,
     .label = kScaleLow,
     .row = 5,
     .field = Scaled(Stored::S32, AT(scaleLow), AT(decimals)),
     .enabled = Editing,
     .range = ScaleRange,
     .exponent = Exponent,
     .stored = [](InputPage& p) { p.NegateOtherEnd(kScaleLow); }},
    {.id = kScaleHigh,
     .kind = ControlKind::NumEdit,
     .row = 5,
     .column = 3,
     .field = Scaled(Stored::S32, AT(scaleHigh), AT(decimals)),
     .enabled = Editing,
     .range = ScaleRange,
     .exponent = Exponent,
     .stored = [](InputPage& p) { p.NegateOtherEnd(kScaleHigh); }},
    {.id = kK,
     .kind = ControlKind::NumEdit,
     .label = kK,
     .row = 6,
     .field = Scaled(Stored::S16, AT(k), AT(kDecimals), cfg::TypedDecimals::kTyped),
     .enabled = EditingAnalog,
     .range = [](const InputPage&) { return kValueRange; }},
    {.id = kB,
     .kind = ControlKind::NumEdit,
     .row = 6,
     .column = 3,
     .field = Scaled(Stored::S32, AT(b), AT(decimals)),
     .enabled = EditingAnalog,
     .range = [](const InputPage&) { return kValueRange; }},
    {.id = kBurnout,
     .kind = ControlKind::Combo,
     .label = kBurnout,
     .row = 7,
     .field = Option(AT(burnout), text::kBurnout),
     .enabled = EditingAnalog},
    {.id = kSqrt,
     .kind = ControlKind::Check,
     .text = text::kSqrtBox,
     .label = kSqrt,
     .row = 7,
     .column = 2,
     .field = {.show = Show::Check, .offset = AT(squareRoot)},
     .enabled = EditingAnalog},
    {.id = kFilter,
     .kind = ControlKind::NumEdit,
     .label = kFilter,
     .row = 8,
     .field = {.show = Show::Number, .offset = AT(filter), .decimals = 1, .minimum = 0, .maximum = 9.9},
     .enabled = EditingAnalog},
    {.kind = ControlKind::Label, .text = text::kFilterUnit, .row = 8, .column = 2},
    {.id = kCut,
     .kind = ControlKind::NumEdit,
     .label = kCut,
     .row = 9,
     .field = {.show = Show::Number, .offset = AT(smallSignalCut), .decimals = 1, .minimum = 0, .maximum = 10},
     .enabled = EditingAnalog},
    {.kind = ControlKind::Label, .text = text::kCutUnit, .row = 9, .column = 2},
    {.id = kVacuum,
     .kind = ControlKind::Combo,
     .label = kVacuum,
     .row = 10,
     .field = Option(AT(vacuumAlgorithm), text::kVacuum),
     .enabled = Editing,
     .select = [](InputPage& p, int i) { return p.SetVacuumAlgorithm(i); }},
    {.id = kCLabel, .kind = ControlKind::Label, .text = kCLabel, .row = 11, .visible = VacuumShown},
    {.id = kC,
     .kind = ControlKind::NumEdit,
     .row = 11,
     .column = 1,
     .field = Scaled(Stored::U16, AT(vacuumC), AT(cDecimals), cfg::TypedDecimals::kFiveDigits),
     .enabled = Editing,
     .visible = VacuumShown,
     .range =
         [](const InputPage&) {
             // Without decimals 60000 still fits the 16-bit field, which ends at 65535.
             return cfg::Range{0, 60000};
         }},
    {.id = kVacuumKLabel,
     .kind = ControlKind::Label,
     .text = kVacuumKLabel,
     .row = 11,
     .column = 2,
     .visible = VacuumShown},
    {.id = kVacuumK,
     .kind = ControlKind::NumEdit,
     .row = 11,
     .column = 3,
     .field = Scaled(Stored::U16, AT(vacuumK), AT(vacuumKDecimals), cfg::TypedDecimals::kFiveDigits),
     .enabled = Editing,
     .visible = VacuumShown,
     .range =
         [](const InputPage&) {
             return cfg::Range{0, 60000};
         }},
    {.id = kFormula,
     .kind = ControlKind::Label,
     .text = kFormula,
     .row = 12,
     .enabled = Editing,
     .visible = VacuumShown},
    {.id = kCopyList,
     .kind = ControlKind::CheckList,
     .text = text::kChannelHeading,
     .row = 13,
     .width = 110,
     .visible = Copying},
    {.id = kSelectAll,
     .kind = ControlKind::Button,
     .text = kSelectAll,
     .row = 14,
     .visible = Copying,
     .press = cfg::CheckAllCopies<InputPage, true>},
    {.id = kReverse,
     .kind = ControlKind::Button,
     .text = kReverse,
     .row = 14,
     .column = 1,
     .visible = Copying,
     .press = cfg::CheckAllCopies<InputPage, false>},
    {.id = kCopyOk,
     .kind = ControlKind::Button,
     .text = kCopyOk,
     .row = 14,
     .column = 2,
     .visible = Copying,
     .press = cfg::FinishCopy<InputPage, true>},
    {.id = kCopyCancel,
     .kind = ControlKind::Button,
     .text = kCopyCancel,
     .row = 14,
     .column = 3,
     .visible = Copying,
     .press = cfg::FinishCopy<InputPage, false>},
};

#undef AT

// The controls a model without vacuum computation does not have.
bool VacuumControl(int id) {
    // The two labels and the formula belong here as well as the inputs: a vacuum row missing from
    // this list would stay on the page of a model without vacuum computation.
    return id == kVacuum || id == kCLabel || id == kC || id == kVacuumKLabel || id == kVacuumK || id == kFormula;
}

}  // namespace

// Pads to four digits, so 7 becomes "0007"; a longer number keeps all its digits. The buffer has
// room for any 32-bit int with its sign.
std::string ChannelText(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", number);
    return text;
}

// Runs while the base class is still being constructed, so it works from its argument and touches
// no member. Each row is taken by value because the shared table is constant and the changes below
// apply to one variant.
std::vector<Row> InputPage::RowsOf(const InputVariant& variant) {
    std::vector<Row> rows;
    for (Row row : kRows) {
        if (!variant.vacuum && VacuumControl(row.id)) continue;
        if (row.id == kK) row.field.typed = variant.kDecimals;
        // Without a visibility rule these two labels no longer depend on the algorithm chosen,
        // while the edits beside them keep theirs. The vacuum filter above has already run, so a
        // variant without vacuum computation does not get the labels back.
        if (variant.vacuumLabelsAlways && (row.id == kCLabel || row.id == kVacuumKLabel)) row.visible = nullptr;
        rows.push_back(row);
    }
    return rows;
}

// The base is built before image_ and row_, so its arguments come from the parameters. The model
// must have a block row for kInputPage, because the pointer found is dereferenced at once.
InputPage::InputPage(const ImageView& image, const cfg::TextTable& texts)
    : TableLogic(RowsOf(image.model().input), texts, image.model().input.form(texts.language)),
      image_(image),
      row_(*RowOfPage(image.model(), kInputPage)) {}

// The reference points into the image at the channel that is current now. It does not follow a
// later channel change, so fetch it again after one.
const InputChannelBlock& InputPage::Block() const {
    return *reinterpret_cast<const InputChannelBlock*>(image_.Slot(row_, CurrentChannel()).data());
}

// Writing through this reference sets no change mark by itself; the mark comes from Changed.
InputChannelBlock& InputPage::MutableBlock() {
    return *reinterpret_cast<InputChannelBlock*>(image_.Slot(row_, CurrentChannel()).data());
}

// The page has a single record, the current channel's block, so the number is ignored. Without
// channels the span is empty and no slot address is formed.
std::span<std::uint8_t> InputPage::Record(int /*record*/) const {
    return ChannelCount() > 0 ? image_.Slot(row_, CurrentChannel()) : std::span<std::uint8_t>{};
}

// Mark refuses a slot that holds no block, and that refusal is ignored here.
void InputPage::Changed(int /*record*/) { image_.Mark(row_, CurrentChannel()); }

void InputPage::Show(cfg::PageView& view) const {
    // Channel i takes its name from index entry i, so the index entries and the block slots must
    // stay in the same order. The same names serve the channel combo and the copy list.
    const auto name = [this](int channel) { return ChannelText(image_.Entry(channel).number.get()); };
    steps_.Show(view, kChannel, kCopyList, ChannelCount(), name, name);
}

// Runs after a new channel type is stored, when the old signal may not belong to it. A type
// without signals leaves the signal and its presets as they were.
void InputPage::ApplyFirstSignal() {
    const auto codes = ChannelTypeSignals(Block().channelType.get());
    if (codes.empty()) return;
    MutableBlock().signalType.set(static_cast<std::uint16_t>(codes.front()));
    ApplySignalPresets();
}

void InputPage::ApplySignalPresets() {
    const SignalTypeInfo& signal = FindSignal(Block().signalType.get());
    InputChannelBlock& block = MutableBlock();
    // The table states the scale ends in scaleDecimals places, so the decimals and both ends have
    // to be set together; the old decimals would shift the displayed scale.
    block.decimals.set(static_cast<std::uint16_t>(signal.scaleDecimals));
    block.signalLow.set(static_cast<std::int16_t>(signal.signalLow));
    block.signalHigh.set(static_cast<std::int16_t>(signal.signalHigh));
    block.scaleLow.set(signal.scaleLow);
    block.scaleHigh.set(signal.scaleHigh);
}

// Changes how many decimals the scale and b are stored with while keeping their displayed values.
// From 1 to 3 decimals a stored 1000 (100.0) becomes 100000 (100.000); from 3 to 1 a stored 12345
// (12.345) becomes 123 (12.3). A number the signal does not allow changes nothing. k is left alone
// because it has decimals of its own.
cfg::Outcome InputPage::SetDecimals(int n) {
    if (n < 0 || n > FindSignal(Block().signalType.get()).maxDecimals) return {};
    // The block may hold any 16-bit number here, so it is limited before it serves as a power of
    // ten.
    const int o = std::clamp<int>(Block().decimals.get(), 0, 3);
    // The same values in the new decimals: truncated towards zero when fewer.
    auto rescale = [&](std::int64_t v) { return n >= o ? v * cfg::PowerOfTen(n - o) : v / cfg::PowerOfTen(o - n); };
    // All three values are worked out in 64 bits and checked before one is stored, so a refusal
    // leaves the block untouched. Going from 0 to 3 decimals, 3000000 becomes 3000000000, which
    // passes the 32-bit limit of 2147483647 and is refused.
    const std::int64_t low = rescale(Block().scaleLow.get());
    const std::int64_t high = rescale(Block().scaleHigh.get());
    const std::int64_t b = rescale(Block().b.get());
    for (std::int64_t v : {low, high, b}) {
        // The message uses the old decimals `o`, since those stay in force after the refusal.
        if (!cfg::FitsStored(Stored::S32, v))
            return {cfg::RangeMessage(Form(), kValueRange.minimum, kValueRange.maximum, o)};
    }
    EditRecord(0, [&] {
        InputChannelBlock& block = MutableBlock();
        block.scaleLow.set(static_cast<std::int32_t>(low));
        block.scaleHigh.set(static_cast<std::int32_t>(high));
        block.b.set(static_cast<std::int32_t>(b));
        block.decimals.set(static_cast<std::uint16_t>(n));
    });
    return {};
}

cfg::Outcome InputPage::SetVacuumAlgorithm(int algorithm) {
    // The text list sets how many algorithms can be chosen; a position outside it changes nothing.
    if (algorithm < 0 || algorithm >= static_cast<int>(Texts().List(text::kVacuum).size())) return {};
    EditRecord(0, [&] {
        InputChannelBlock& block = MutableBlock();
        // Applies when leaving algorithm 0 only: between two other algorithms the scale already
        // holds exponents. Going back to 0 leaves the scale as it stands.
        if (block.vacuumAlgorithm.get() == 0 && algorithm != 0) {
            // The scale now holds exponents: ends outside -9 .. 9 are brought in.
            const std::int64_t limit = 9 * cfg::PowerOfTen(std::clamp<int>(block.decimals.get(), 0, 3));
            const auto outside = [limit](std::int64_t v) { return v < -limit || v > limit; };
            // An end that is outside goes to its own limit, whichever side it was on. With two
            // decimals the limit is 900, so a low end of 5000 becomes -900 and a high end of 5000
            // becomes 900.
            if (outside(block.scaleLow.get())) block.scaleLow.set(static_cast<std::int32_t>(-limit));
            if (outside(block.scaleHigh.get())) block.scaleHigh.set(static_cast<std::int32_t>(limit));
        }
        block.vacuumAlgorithm.set(static_cast<std::uint16_t>(algorithm));
    });
    return {};
}

// Called once the end named by `end`, a control id, has been stored, and rewrites the opposite
// one. Entering 0 as the low end makes the high end 1, and entering 1 makes it 0; any value other
// than 0 counts as 1.
void InputPage::NegateOtherEnd(int end) {
    // A digital channel's ends are each other's logical negation.
    if (!IsDi(*this)) return;
    InputChannelBlock& block = MutableBlock();
    const auto& entered = end == kScaleLow ? block.scaleLow : block.scaleHigh;
    auto& other = end == kScaleLow ? block.scaleHigh : block.scaleLow;
    other.set(entered.get() == 0 ? 1 : 0);
}

// Offers the channels whose index entry has the page's kind, without the current one. The results
// are zero-based slot positions, not the channel numbers shown, and CopyTo expects them in that
// form.
std::vector<int> InputPage::CopyCandidates() const {
    std::vector<int> channels;
    for (int i = 0; i < ChannelCount(); ++i) {
        if (i != CurrentChannel() && image_.Entry(i).kind.get() == Kind()) channels.push_back(i);
    }
    return channels;
}

cfg::Outcome InputPage::CheckItem(int id, int item, bool checked) {
    if (id == kCopyList) steps_.Check(item, checked);
    return {};
}

void InputPage::CopyTo(const std::vector<int>& channels) {
    // The unit and every setting behind it; the header and the tag stay.
    constexpr std::size_t from = offsetof(InputChannelBlock, unit);
    const std::span<const std::uint8_t> source = image_.Slot(row_, CurrentChannel());
    for (int channel : channels) {
        const std::span<std::uint8_t> target = image_.Slot(row_, channel);
        // A channel that already has the same settings is skipped, so it does not gain a change
        // mark for a copy that altered nothing.
        if (std::equal(source.begin() + from, source.end(), target.begin() + from)) continue;
        std::copy(source.begin() + from, source.end(), target.begin() + from);
        // Marked directly, because Changed reaches the current channel only and these are other
        // slots.
        image_.Mark(row_, channel);
    }
}

}  // namespace k04
