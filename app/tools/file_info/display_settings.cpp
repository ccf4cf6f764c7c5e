/*
 * Edits a private copy of a device configuration block and never writes to the source it was made
 * from. The constructor brings bar and tick counts into range and lists the channels; current_
 * names the one whose widgets are on show. Channel values enter the copy when the page moves on,
 * typed tags and range ends at once. Scales and lines are edited apart in scales_ and are merged
 * only when Store() succeeds, while RestoreDefaults() replaces them. Copy() is therefore complete
 * only after Store() has returned Stored.
 */
#include "tools/file_info/display_settings.h"

#include <algorithm>
#include <cstring>

#include "numedit/num_text.h"
#include "numedit/range_check.h"
#include "signal_types/signal_type_table.h"
#include "text/text_hooks.h"
#include "tools/file_info/file_info_texts.h"
#include "tools/file_info/instrument_text.h"
#include "views/dialogs/view_defaults_editor.h"

namespace file_info {
namespace {

// A typed low end with more decimals than this sets the channel's decimals to 3.
constexpr int kMaxTypedDecimals = 3;

// State 1 is shown and 0 hidden. Channels in higher states are not offered on the page, and
// neither StoreChannel() nor RestoreDefaults() changes their state.
bool IsListed(uint8_t state) { return state < 2; }

// A channel's signal range record: double low, double high, u16 signal type
// at 16, u8 decimals at 20.
struct SignalRange {
    // Not an image of the record: the compiler places decimals right after type, at 18, while the
    // record has it at 20. Copying the whole struct at once would read the wrong byte.
    double low = 0;
    double high = 0;
    uint16_t type = 0;
    uint8_t decimals = 0;
};

// Does no range check, so callers must pass a valid channel. Channel 2 starts two record sizes
// after kSignalRangeOffset.
size_t SignalRangeAt(int channel) { return kSignalRangeOffset + kSignalRangeSize * static_cast<size_t>(channel); }

SignalRange ReadSignalRange(const _tagDevConfig& config, int channel) {
    const auto* at = reinterpret_cast<const unsigned char*>(&config) + SignalRangeAt(channel);
    SignalRange range;
    // memcpy because a double inside the byte block need not be aligned for direct access.
    std::memcpy(&range.low, at, sizeof range.low);
    std::memcpy(&range.high, at + 8, sizeof range.high);
    std::memcpy(&range.type, at + 16, sizeof range.type);
    range.decimals = at[20];
    return range;
}

// Writes the eight bytes of one end only; the other end, the type and the decimals stay as they
// are.
void WriteSignalEnd(_tagDevConfig& config, int channel, bool high, double value) {
    auto* at = reinterpret_cast<unsigned char*>(&config) + SignalRangeAt(channel);
    std::memcpy(at + (high ? 8 : 0), &value, sizeof value);
}

}  // namespace

DisplaySettings::DisplaySettings(const _tagDevConfig& source, std::string model)
    : copy_(source), model_(std::move(model)), mode_(DisplayModeOf(source)), scales_(source.CurveView) {
    // A stored 0 becomes 1, so the counts are usable before the user edits them.
    copy_.BarRows = static_cast<uint8_t>(ClampRows(copy_.BarRows));
    copy_.BarColumns = static_cast<uint8_t>(ClampColumns(copy_.BarColumns));
    _tagViewDef& view = copy_.CurveView;
    // Only the lower limit is applied to stored counts; the upper one is tested when a count is
    // typed.
    view.MainGridNum = std::max(view.MainGridNum, kMinTicks);
    for (_tagViewAuxGrid& grid : view.AuxGride) grid.Num = std::max(grid.Num, kMinTicks);
    for (int c = 0; c < ChannelCount(copy_); ++c) {
        if (IsListed(copy_.Chnl[c].State)) listed_.push_back(c);
    }
    // With nothing listed current_ stays -1, which the channel methods treat as no channel.
    if (!listed_.empty()) current_ = listed_.front();
    // The editor made in the initializer list started from the source's view, before the tick
    // counts were raised, so it is made again from the copy.
    scales_ = views::dialogs::ViewDefaultsEditor(copy_.CurveView);
}

// Turns the channel number into its position in the list: with channels 0, 2 and 5 listed, current
// channel 5 gives 2.
int DisplaySettings::CurrentIndex() const {
    const auto at = std::find(listed_.begin(), listed_.end(), current_);
    return at == listed_.end() ? -1 : static_cast<int>(at - listed_.begin());
}

int DisplaySettings::ClampRows(int rows) { return std::clamp(rows, kMinBarRows, kMaxBarRows); }
int DisplaySettings::ClampColumns(int columns) { return std::clamp(columns, kMinBarColumns, kMaxBarColumns); }
int DisplaySettings::ClampWidth(int width) { return std::clamp(width, kMinLineWidth, kMaxLineWidth); }
bool DisplaySettings::TickCountInRange(int count) { return count >= kMinTicks && count <= kMaxTicks; }

void DisplaySettings::SetScaleChannel(int channel) {
    if (channel < 0 || channel >= ChannelCount(copy_)) return;
    scales_.SetScaleChannel(channel);
    const _tagChnlInfo& record = copy_.Chnl[channel];
    // The editor takes each end as text, so the channel's range is formatted with the channel's
    // own decimals first.
    scales_.LeaveScaleLow(numedit::ValueText(record.RangeLo, record.Dot));
    scales_.LeaveScaleHigh(numedit::ValueText(record.RangeHi, record.Dot));
}

GeneralFields DisplaySettings::General() const {
    return {.xGrid = copy_.GridRecords,
            .background = static_cast<int32_t>(copy_.ClrBK),
            .grid = static_cast<int32_t>(copy_.ClrGrid),
            .showGrid = copy_.ShowGrid != 0,
            .rows = copy_.BarRows,
            .columns = copy_.BarColumns,
            .lineColour = std::nullopt};
}

// A channel out of range, including -1, gives default fields: hidden, width 1, empty texts.
ChannelFields DisplaySettings::Channel(int channel) const {
    if (channel < 0 || channel >= ChannelCount(copy_)) return {};
    const _tagChnlInfo& record = copy_.Chnl[channel];
    return {.colour = static_cast<int32_t>(record.Clr),
            .shown = record.State == 1,
            .width = ClampWidth(record.PenWidth),
            .tag = app_text::FormatStrDown2Up(record.Name, sizeof(record.Name), model_),
            .unit = app_text::FormatStrDown2Up(record.Unit, sizeof(record.Unit), model_)};
}

std::string DisplaySettings::TagCounter(int channel) const {
    size_t bytes = 0;
    // Counts the bytes stored for the instrument, not the characters displayed. The search stops
    // at kTagBytes, so a name without a closing zero there counts as 30.
    if (channel >= 0 && channel < ChannelCount(copy_)) bytes = strnlen(copy_.Chnl[channel].Name, kTagBytes);
    return ByteCounterText(bytes);
}

std::string DisplaySettings::RangeText(int channel, bool high) const {
    if (channel < 0 || channel >= ChannelCount(copy_)) return {};
    const _tagChnlInfo& record = copy_.Chnl[channel];
    const double value = high ? record.RangeHi : record.RangeLo;
    if (record.Exponent != 0) return numedit::ExponentText(value, record.Dot);
    return numedit::ValueText(value, record.Dot);
}

std::string DisplaySettings::SignalRangeText(int channel, bool high) const {
    if (mode_ != DisplayMode::Signal || channel < 0 || channel >= ChannelCount(copy_)) return {};
    const SignalRange range = ReadSignalRange(copy_, channel);
    return numedit::ValueText(high ? range.high : range.low, range.decimals);
}

bool DisplaySettings::LeaveSignalRange(bool high, std::string_view text, std::string& message) {
    if (mode_ != DisplayMode::Signal || current_ < 0) return false;
    const SignalRange range = ReadSignalRange(copy_, current_);
    // A type without an entry in the table has no ends to test against.
    const signal_types::SignalTypeEntry* type = signal_types::FindSignalType(range.type);
    // The table may give a type's ends in either order, so a type listed from 20 down to 4 is
    // still tested as 4 to 20.
    const numedit::RangeLimits limits{.check = type != nullptr,
                                      .minimum = type != nullptr ? std::min<double>(type->low, type->high) : 0,
                                      .maximum = type != nullptr ? std::max<double>(type->low, type->high) : 0,
                                      .decimals = range.decimals};
    if (!numedit::CheckRange(numedit::kDefaultForm, text, limits, message)) return false;
    // Reached only after the text has passed the check, so a refused text leaves the record as it
    // was.
    WriteSignalEnd(copy_, current_, high, views::dialogs::BiasedValue(numedit::GetValue(text)));
    return true;
}

// Ignoring an invalid channel lets Store() call this with current_ at -1 when nothing is listed.
void DisplaySettings::StoreChannel(int channel, const ChannelFields& fields) {
    if (channel < 0 || channel >= ChannelCount(copy_)) return;
    _tagChnlInfo& record = copy_.Chnl[channel];
    record.Clr = static_cast<uint32_t>(fields.colour);
    // The page only moves a channel between hidden and shown.
    if (IsListed(record.State)) record.State = fields.shown ? 1 : 0;
    record.PenWidth = static_cast<uint8_t>(ClampWidth(fields.width));
    // Both limits are passed because one character may take several bytes in the instrument's
    // text.
    WriteInstrumentText(record.Name, fields.tag, kTagCharacters, kTagBytes, model_);
    WriteInstrumentText(record.Unit, fields.unit, kUnitCharacters, kUnitBytes, model_);
}

// The widgets are stored before current_ moves, since they still belong to the old channel. An
// index outside the list stores nothing.
void DisplaySettings::Select(int listedIndex, const ChannelFields& shown) {
    if (listedIndex < 0 || listedIndex >= static_cast<int>(listed_.size())) return;
    StoreChannel(current_, shown);
    current_ = listed_[listedIndex];
}

// On the last channel the index stays where it is, so the widgets are stored into the same
// channel. With an empty list the result is -1 and Select() returns at once.
void DisplaySettings::Next(const ChannelFields& shown) {
    const int index = CurrentIndex();
    Select(std::min(index + 1, static_cast<int>(listed_.size()) - 1), shown);
}

// With an empty list this passes index 0, which Select() rejects because the list has size 0.
void DisplaySettings::Previous(const ChannelFields& shown) { Select(std::max(CurrentIndex() - 1, 0), shown); }

std::string DisplaySettings::EditTag(std::string_view text) {
    if (current_ < 0) return {};
    _tagChnlInfo& record = copy_.Chnl[current_];
    WriteInstrumentText(record.Name, text, kTagCharacters, kTagBytes, model_);
    // Converted back from the stored bytes, so the caller sees what the limits left of the typed
    // text.
    return app_text::FormatStrDown2Up(record.Name, sizeof(record.Name), model_);
}

void DisplaySettings::LeaveRange(bool high, std::string_view text) {
    if (current_ < 0 || mode_ == DisplayMode::Plain) return;
    _tagChnlInfo& record = copy_.Chnl[current_];
    double value = 0;
    if (record.Exponent != 0) {
        value = numedit::GetExponent(text);
    } else {
        value = views::dialogs::BiasedValue(numedit::GetValue(text));
        // The low end alone decides the decimals: typing 0.25 sets 2, while a typed high end is
        // shown with the decimals already set. Channels in exponent form keep theirs.
        if (!high) record.Dot = static_cast<uint8_t>(std::min(numedit::GetDecimals(text), kMaxTypedDecimals));
    }
    if (high) {
        record.RangeHi = record.AlarmH = record.AlarmHH = value;
    } else {
        record.RangeLo = record.AlarmL = record.AlarmLL = value;
    }
}

void DisplaySettings::RestoreDefaults(const _tagViewDef& defaults) {
    // At least 1, so a default of 0 cannot leave the grid without a spacing.
    copy_.GridRecords = static_cast<uint16_t>(std::max(defaults.XGridsTime, 1));
    copy_.ClrBK = static_cast<uint32_t>(defaults.ClrBK);
    copy_.ClrGrid = static_cast<uint32_t>(defaults.ClrGrid);
    copy_.ShowGrid = defaults.DisplayGrid != 0 ? 1 : 0;
    copy_.BarRows = static_cast<uint8_t>(ClampRows(defaults.DisplayBarNumH));
    copy_.BarColumns = static_cast<uint8_t>(ClampColumns(defaults.DisplayBarNumV));
    for (int c = 0; c < ChannelCount(copy_); ++c) {
        _tagChnlInfo& record = copy_.Chnl[c];
        if (!IsListed(record.State)) continue;
        // Colours repeat when there are more channels than default colours. Tags, units and ranges
        // are not touched by this loop.
        record.Clr = static_cast<uint32_t>(defaults.clrChnl[c % kViewChannelColourCount]);
        record.State = 1;
        record.PenWidth = 1;
    }
    // Main scale, auxiliary lines and scales, and the tick settings.
    std::memcpy(&copy_.CurveView, &defaults, offsetof(_tagViewDef, XGridsTime));
    // Assigned into the same member, so a reference obtained from Scales() stays valid and reaches
    // the new editor.
    scales_ = views::dialogs::ViewDefaultsEditor(copy_.CurveView);
}

StoreResult DisplaySettings::Store(const GeneralFields& general, const ChannelFields& channel) {
    StoreChannel(current_, channel);
    // Selecting the line that is already selected hands the colour of its button to the editor
    // before the view is read.
    if (general.lineColour) scales_.SelectLine(scales_.SelectedLine(), *general.lineColour);
    const _tagViewDef& view = scales_.Def();
    // Each pair is compared once, as j starts after i. Two scales of the same Type pass as long as
    // one of them is disabled.
    for (int i = 0; i < kViewAuxScaleCount; ++i) {
        for (int j = i + 1; j < kViewAuxScaleCount; ++j) {
            if (view.AuxScale[i].Enable != 0 && view.AuxScale[j].Enable != 0 &&
                view.AuxScale[i].Type == view.AuxScale[j].Type) {
                return StoreResult::DuplicateScaleChannel;
            }
        }
    }
    // Merged only after the duplicate test, so a refusal leaves the copy's view alone. The fields
    // from XGridsTime on are not copied.
    std::memcpy(&copy_.CurveView, &view, offsetof(_tagViewDef, XGridsTime));
    auto* bytes = reinterpret_cast<unsigned char*>(&copy_);
    const double low = 0.0, high = 100.0;
    // Written by byte offset: the two doubles fill bytes 64 to 79 and the 16-bit ten bytes 84 and
    // 85. Bytes 80, 82 and 83 in between keep their values.
    std::memcpy(bytes + 64, &low, sizeof low);
    std::memcpy(bytes + 72, &high, sizeof high);
    bytes[81] = 0;
    const uint16_t ten = 10;
    std::memcpy(bytes + 84, &ten, sizeof ten);
    bytes[97] = 10;
    // The field has 16 bits: 70000 is stored as 65535, where a bare cast would give 4464.
    if (general.xGrid > 0) copy_.GridRecords = static_cast<uint16_t>(std::min(general.xGrid, 0xFFFF));
    copy_.ClrBK = static_cast<uint32_t>(general.background);
    copy_.ClrGrid = static_cast<uint32_t>(general.grid);
    copy_.ShowGrid = general.showGrid ? 1 : 0;
    // Clamped before the cast to a byte, as 300 would otherwise turn into 44 and no longer look
    // too large.
    copy_.BarRows = static_cast<uint8_t>(ClampRows(general.rows));
    copy_.BarColumns = static_cast<uint8_t>(ClampColumns(general.columns));
    return StoreResult::Stored;
}

// Built on the first call and kept, so the reference stays valid; the views point at string
// literals, which last as long as the program. The combo offers the names in this order.
const std::vector<std::string_view>& UnitNames() {
    // The instruments' own unit list: degrees Celsius, the full-width F of
    // Fahrenheit, per mille, micro and ohm as the instruments store them.
    static const std::vector<std::string_view> names = {
        "km3/h",     "t/h",        "L/h",   "kg/h",       "m3/h",   "Nm3/h",     "kNm3/h", "\u2103", "\uff26", "bar",
        "mbar",      "mmH2O",      "mmHg",  "Pa",         "kPa",    "MPa",       "atm",    "mm",     "cm",     "m",
        "km",        "kWh",        "MW",    "W",          "kW",     "Wh",        "kJ",     "Hz",     "kHz",    "MHz",
        "g",         "kg",         "T",     "mV",         "mA",     "A",         "V",      "kA",     "kV",     "kJ/h",
        "MJ/h",      "GJ/h",       "ppm",   "%",          "\u2030", "ppmO2",     "ppmH2",  "%O2",    "%LEL",   "NTU",
        "\u03bcg/L", "\u03bcg/Kg", "rpm",   "\u03bcS/cm", "mS/cm",  "M\u03a9cm", "r/min",  "PH",     "RH",     "N",
        "mg/L",      "g/L",        "Kg/m3", "kcal/m3",    "m/min",  "m/s",
    };
    return names;
}

}  // namespace file_info
