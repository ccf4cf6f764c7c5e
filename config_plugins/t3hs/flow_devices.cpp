// Device dialogs (templates 327, 335 and 336). Set values, design conditions
// and range ends are ScaledValues held to -30000 .. 30000; a text of more than
// six characters is refused. The two ends of a range share one decimals byte:
// an end typed with other decimals than the pair had moves both to decimals
// that keep the other end's value, or is refused.
#include "flow_devices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "field.h"
#include "flow_texts.h"
#include "numedit/num_text.h"
#include "platform/byte_order.h"
#include "scaled_value.h"

namespace t3hs {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<DeviceDialog>;
using text::LabelId;
using text::ListId;

// Rows common to the three dialogs take their labels and lists under the orifice dialog's ids,
// whichever device is edited.
constexpr int O = kOrificeDialog;
constexpr std::size_t kMostCharacters = 6;
// Stays inside int16_t (32767 at most), so a value held to it can be cast to the stored two bytes
// without overflow.
constexpr double kHeld = 30000;
constexpr int kMostCut = 30000;  // Hz

// Codes kept in the temperature and pressure source bytes. The compressibility source shares kSet,
// but there 1 means the table (Compressibility) and not an input.
enum Source : uint8_t { kInput = 1, kSet = 2 };
enum Compressibility : uint8_t { kTable = 1 };

constexpr int kRangeLowId = 1016, kRangeHighId = 1018, kKId = 1017, kCutId = 1015;
// The edits whose text is held to six characters.
constexpr int kShortEdits[] = {kRangeLowId, kRangeHighId, kKId, 1019, 1020, 1021, 1022, 1023};

// The flow units by code (5 t/h .. 9 kNm3/h) and the codes each medium offers.
constexpr const char* kFlowUnitNames[] = {"t/h", "kg/h", "m3/h", "Nm3/h", "kNm3/h"};
// A run of consecutive unit codes, from first to first + count - 1.
struct UnitCodes {
    uint8_t first;
    int count;
};
// Steam gets codes 5 and 6, water 5 to 7, gas 8 and 9. Another medium gets an empty list, yet
// first is still 5, and SetDeviceDefaults stores that as the flow unit.
UnitCodes FlowUnitsOf(uint8_t medium) {
    switch (medium) {
        case kSteam: return {kTonsPerHour, 2};
        case kWater: return {kTonsPerHour, 3};
        case kGas: return {kNormalCubicMetresPerHour, 2};
        default: return {kTonsPerHour, 0};
    }
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a three-byte Chinese
// character counts once against the limit of six.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// optionsId stays 0 for a combo whose items come from an options callback instead of a text list.
cfg::Field OneByte(std::size_t at, int optionsId = 0) {
    return {.show = Show::Option, .type = Stored::U8, .offset = at, .optionsId = optionsId};
}
cfg::Field Scaled(std::size_t at) {
    return {.show = Show::Number,
            .type = Stored::Scaled,
            .offset = at,
            .typed = cfg::TypedDecimals::kTypedUncapped,
            .minimum = -kHeld,
            .maximum = kHeld};
}

bool Never(const DeviceDialog&) { return false; }
// Finds the source byte through the dialog's own block form, because the offset differs by device:
// tSource is at 11, 12 or 10. Being a template, it gives a plain function for each field and code,
// which a row can hold as its enabled test.
template <std::size_t DeviceBlock::*source, uint8_t value>
bool SourceIs(const DeviceDialog& d) {
    return d.Byte(d.Fields().*source) == value;
}
bool NotWater(const DeviceDialog& d) { return d.Medium() != kWater; }
// True for a medium of none as well as for gas, but FlowPage::Setting opens no dialog while the
// medium is none.
bool Compressible(const DeviceDialog& d) { return d.Medium() != kWater && d.Medium() != kSteam; }

// The stored value is the unit code, not the item's index, so values must be filled along with
// items. For gas, item 0 has code 8 and takes its name from entry 8 - 5 = 3, "Nm3/h".
cfg::Options FlowUnits(const DeviceDialog& d) {
    const UnitCodes codes = FlowUnitsOf(d.Medium());
    cfg::Options options;
    for (int i = 0; i < codes.count; ++i) {
        const int code = codes.first + i;
        options.items.emplace_back(kFlowUnitNames[code - kTonsPerHour]);
        options.values.push_back(code);
    }
    return options;
}

cfg::Options ChannelsOf(const DeviceDialog& d) {
    cfg::Options options;
    options.items = d.Channels();
    return options;
}

// Water picks from a list of its own, and the rows for pressure channel, set value and unit are
// hidden by NotWater to match.
cfg::Options PressureSources(const DeviceDialog& d) {
    const auto items = d.Texts().List(d.Medium() == kWater ? text::kWaterPressures : ListId(O, 1006));
    cfg::Options options;
    options.items.assign(items.begin(), items.end());
    return options;
}

// The block keeps the list index, so no values are given: index 35 reads "3.5 %", and the last,
// 99, reads "9.9 %".
cfg::Options CutPercents(const DeviceDialog&) {
    cfg::Options options;
    for (int i = 0; i < 100; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f %%", i / 10.0);
        options.items.emplace_back(text);
    }
    return options;
}

Row Combo(int id, int label, int row, int column, cfg::Field field) {
    return {.id = id, .kind = ControlKind::Combo, .label = label, .row = row, .column = column, .field = field};
}
Row Number(int id, int label, int row, int column, cfg::Field field) {
    return {.id = id, .kind = ControlKind::NumEdit, .label = label, .row = row, .column = column, .field = field};
}
Row Unit(int id, int textId, int row, int column) {
    return {.id = id, .kind = ControlKind::Label, .text = textId, .row = row, .column = column};
}

// A unit box the dialog shows but never takes: the unit follows the device.
Row FixedUnit(int id, int label, int row, int column, std::size_t at, int list) {
    Row r = Combo(id, label, row, column, OneByte(at, list));
    r.enabled = Never;
    return r;
}

// The temperature, pressure and compressibility rows the three dialogs share.
void AddConditions(std::vector<Row>& rows, const DeviceBlock& b, int row) {
    Row tSource = Combo(1006, LabelId(O, 1006), row, 0, OneByte(b.tSource, ListId(O, 1006)));
    Row tChannel = Combo(1008, 0, row, 2, OneByte(b.tChannel));
    // The source byte opens one of the two controls beside it: 1 the channel, 2 the set value.
    // With any other code both are disabled. Pressure and compressibility work in the same way.
    tChannel.enabled = SourceIs<&DeviceBlock::tSource, kInput>;
    tChannel.options = ChannelsOf;
    Row tSet = Number(1022, 0, row, 3, Scaled(b.tSet));
    tSet.enabled = SourceIs<&DeviceBlock::tSource, kSet>;
    rows.insert(rows.end(), {tSource, tChannel, tSet, FixedUnit(1013, 0, row, 4, b.tUnit, text::kUnits)});

    Row pSource = Combo(1007, LabelId(O, 1007), row + 1, 0, OneByte(b.pSource));
    pSource.options = PressureSources;
    Row pChannel = Combo(1009, 0, row + 1, 2, OneByte(b.pChannel));
    pChannel.enabled = SourceIs<&DeviceBlock::pSource, kInput>;
    pChannel.visible = NotWater;
    pChannel.options = ChannelsOf;
    Row pSet = Number(1021, 0, row + 1, 3, Scaled(b.pSet));
    pSet.enabled = SourceIs<&DeviceBlock::pSource, kSet>;
    pSet.visible = NotWater;
    Row pUnit = FixedUnit(1014, 0, row + 1, 4, b.pUnit, text::kUnits);
    pUnit.visible = NotWater;
    rows.insert(rows.end(), {pSource, pChannel, pSet, pUnit});

    // Compressibility is a matter for gas: for steam and water its three rows are hidden, while
    // their bytes in the block stay as they are.
    Row zSource = Combo(1010, LabelId(O, 1121), row + 2, 0, OneByte(b.zSource, ListId(O, 1010)));
    zSource.visible = Compressible;
    Row gas = Combo(1011, 0, row + 2, 2, OneByte(b.gas, ListId(O, 1011)));
    gas.enabled = SourceIs<&DeviceBlock::zSource, kTable>;
    gas.visible = Compressible;
    Row zValue = Number(1023, 0, row + 2, 3, Scaled(b.zValue));
    zValue.enabled = SourceIs<&DeviceBlock::zSource, kSet>;
    zValue.visible = Compressible;
    rows.insert(rows.end(), {zSource, gas, zValue});
}

// An empty result means the text is taken. Sign and point count too: "-30000" has six characters
// and passes, "-300.00" has seven and is refused.
std::string AtMostSixCharacters(const DeviceDialog& d, std::string_view text) {
    return CharacterCount(text) > kMostCharacters ? std::string(d.Texts().Text(text::kSixCharacters)) : std::string();
}

// The range's two ends (the value is read back from the block; the entry is
// taken by DeviceDialog::StoreRangeEnd).
void AddRange(std::vector<Row>& rows, const DeviceBlock& b, int kind, int row) {
    // Both ends name the same decimals byte, so a plain store of one would shift the other's
    // value; hence the edit callbacks below. The field carries no limits because StoreRangeEnd
    // checks them.
    const auto end = [&b](std::size_t at) {
        return cfg::Field{.show = Show::Number,
                          .type = Stored::S16,
                          .offset = at,
                          .decimalsAt = b.rangeDecimals,
                          .decimalsType = Stored::U8,
                          .typed = cfg::TypedDecimals::kTypedUncapped};
    };
    rows.push_back(Number(kRangeLowId, LabelId(kind, kRangeLowId), row, 0, end(b.rangeLow)));
    rows.back().edit = [](DeviceDialog& d, std::string_view text) { return d.StoreRangeEnd(false, text); };
    rows.push_back(Number(kRangeHighId, 0, row, 2, end(b.rangeHigh)));
    rows.back().edit = [](DeviceDialog& d, std::string_view text) { return d.StoreRangeEnd(true, text); };
}

// The dialogs show their values as stored, without the pages' nudge for the
// eye (which would change the last of five decimals).
numedit::NumEditForm Unnudged(numedit::NumEditForm form) {
    form.displayBias = 0;
    return form;
}

}  // namespace

const DeviceBlock* DeviceBlockOf(uint8_t device) {
    switch (device) {
        case kOrifice: return &kOrificeBlock;
        case kVortexFr: return &kVortexFrBlock;
        case kVortexMa: return &kVortexMaBlock;
        // Also the answer for a device byte outside the known codes, so callers must test for
        // nullptr before they use the block.
        default: return nullptr;
    }
}

// Relies on the dialog kinds being numbered in the same order as the device codes, without gaps:
// kVortexMa (3) gives kOrificeDialog + 2.
int DeviceDialog::KindOf(const DeviceBlock& fields) { return kOrificeDialog + fields.device - kOrifice; }

// Lays the dialog out from top to bottom: rows 0 and 1 belong to the device, row 2 is the flow
// unit, rows 3 to 5 the shared conditions, and rows 6 and 7 the orifice's design conditions. The
// row numbers are fixed, so a further device row means moving those beneath it.
std::vector<Row> DeviceDialog::RowsOf(const DeviceBlock& b) {
    const int kind = KindOf(b);
    std::vector<Row> rows;
    const auto cutCombo = [&] {
        Row cut = Combo(kCutId, LabelId(O, kCutId), 0, 0, OneByte(b.cut));
        cut.options = CutPercents;
        return cut;
    };
    switch (b.device) {
        case kOrifice:
            rows.push_back(cutCombo());
            rows.push_back(Combo(1003, LabelId(O, 1003), 0, 2, OneByte(orifice::kSqrt, ListId(O, 1003))));
            AddRange(rows, b, kind, 1);
            rows.push_back(FixedUnit(1004, LabelId(O, 1004), 1, 3, b.rangeUnit, ListId(O, 1004)));
            break;
        case kVortexFr:
            // Here the cut is a two-byte number of Hz, not a list index, so it gets an edit with
            // limits in place of the percent combo.
            rows.push_back(Number(
                kCutId, LabelId(kind, kCutId), 0, 0,
                {.show = Show::Number, .type = Stored::U16, .offset = b.cut, .minimum = 0, .maximum = kMostCut}));
            rows.push_back(Unit(0, LabelId(kind, 1), 0, 2));
            rows.push_back(Number(kKId, LabelId(kind, kKId), 1, 0,
                                  {.show = Show::Number,
                                   .type = Stored::F32,
                                   .offset = vortex_fr::kK,
                                   .decimalsAt = vortex_fr::kKDecimals,
                                   .decimalsType = Stored::U8,
                                   .typed = cfg::TypedDecimals::kTypedUncapped}));
            // K needs its own edit because its value and its decimals are stored in separate
            // fields.
            rows.back().edit = [](DeviceDialog& d, std::string_view text) { return d.StoreK(text); };
            rows.push_back(Combo(1012, LabelId(kind, 1012), 1, 2, OneByte(vortex_fr::kKUnit, ListId(kind, 1012))));
            break;
        case kVortexMa:
            rows.push_back(cutCombo());
            AddRange(rows, b, kind, 1);
            rows.push_back(FixedUnit(1004, LabelId(kind, 1004), 1, 3, b.rangeUnit, text::kUnits));
            break;
        default: break;
    }
    rows.push_back(Combo(1005, LabelId(O, 1005), 2, 0, OneByte(b.flowUnit)));
    rows.back().options = FlowUnits;
    AddConditions(rows, b, 3);
    if (b.device == kOrifice) {
        rows.push_back(Number(1019, LabelId(O, 1019), 6, 0, Scaled(orifice::kDesignT)));
        rows.push_back(Unit(0, LabelId(O, 1), 6, 2));
        Row designP = Number(1020, LabelId(O, 1122), 7, 0, Scaled(orifice::kDesignP));
        designP.visible = NotWater;
        Row mpa = Unit(1123, LabelId(O, 1123), 7, 2);
        mpa.visible = NotWater;
        rows.insert(rows.end(), {designP, mpa});
    }
    // Must come after the last row is added, since a row appended later would miss the check. The
    // cut's id is not in the list, so the frequency edit is held by its limits alone.
    for (Row& r : rows)
        if (std::find(std::begin(kShortEdits), std::end(kShortEdits), r.id) != std::end(kShortEdits))
            r.checkText = AtMostSixCharacters;
    return rows;
}

// The copy spans just the form's own bytes (32, 28 or 26), so committing it cannot reach the
// loop's fields from offset 33 on; `block` must be at least that long. `fields` is kept by
// reference and must outlive the dialog, as the constants from DeviceBlockOf do. RowsOf is static
// because the base class is built before the members.
DeviceDialog::DeviceDialog(const DeviceBlock& fields, std::span<uint8_t> block, uint8_t medium,
                           std::vector<std::string> channels, const cfg::TextTable& texts,
                           const numedit::NumEditForm& form)
    : TableLogic(RowsOf(fields), texts, Unnudged(form)),
      fields_(fields),
      copy_(block.first(fields.bytes)),
      medium_(medium),
      channels_(std::move(channels)) {}

// Tries decimal counts from the larger of the two down to the typed one, and takes the first at
// which both ends fit. With a range of 0.00 .. 100.00, a high end typed as 500 would be 50000 at
// two decimals, which is too large; at one decimal it is 5000 and the low end stays 0, so the
// range becomes 0.0 .. 500.0.
cfg::Outcome DeviceDialog::StoreRangeEnd(bool high, std::string_view text) {
    const std::optional<cfg::ScaledValue> typed = cfg::ParseScaled(text, {.lowest = -kHeld, .highest = kHeld});
    if (!typed) return {cfg::RangeMessage(TableLogic::Form(), -kHeld, kHeld, 0)};
    const std::span<uint8_t> block = copy_.bytes();
    const std::size_t at = high ? fields_.rangeHigh : fields_.rangeLow;
    const std::size_t otherAt = high ? fields_.rangeLow : fields_.rangeHigh;
    const int other = platform::LoadLe<int16_t>(block.data() + otherAt);
    const int otherDecimals = block[fields_.rangeDecimals];
    // The most decimals first, so that neither end loses a digit.
    for (int decimals = std::max<int>(typed->decimals, otherDecimals); decimals >= typed->decimals; --decimals) {
        // The count does not go below the typed decimals, so the entry is only ever scaled up and
        // keeps its digits.
        const double entry = typed->value * std::pow(10.0, decimals - typed->decimals);
        const double kept = other * std::pow(10.0, decimals - otherDecimals);
        // Going down may cut digits off the other end: 12.34 at one decimal would be 123.4, which
        // is no whole number, so that count is passed over.
        if (std::abs(entry) > kHeld || std::abs(kept) > kHeld || kept != std::trunc(kept)) continue;
        // Both ends and the decimals are written together, as the other end may have been rescaled
        // as well.
        platform::StoreLe(block.data() + at, static_cast<int16_t>(entry));
        platform::StoreLe(block.data() + otherAt, static_cast<int16_t>(kept));
        block[fields_.rangeDecimals] = static_cast<uint8_t>(decimals);
        return {};
    }
    // No count suits both ends and the block is unchanged. Typing 0.125 against 100.00 needs three
    // decimals, where the other end would be 100000.
    return {std::string(Texts().Text(text::kRangeDecimals))};
}

cfg::Outcome DeviceDialog::StoreK(std::string_view text) {
    const std::optional<double> typed = numedit::GetWholeValue(text);
    // The bound keeps the cast to float in range, because K is stored as an f32.
    if (!typed || std::abs(*typed) > std::numeric_limits<float>::max())
        return {std::string(Texts().Text(text::kNoNumber))};
    platform::StoreLe(copy_.bytes().data() + vortex_fr::kK, static_cast<float>(*typed));
    // A float cannot tell 2.5 from 2.50, so the decimals typed are kept in a byte of their own, up
    // to the cap.
    copy_.bytes()[vortex_fr::kKDecimals] =
        static_cast<uint8_t>(std::min(cfg::EntryDecimals(text), cfg::kMostKeptDecimals));
    return {};
}

// Entries were checked as they were stored, so nothing is refused here. Until this runs, the edits
// exist in the private copy alone.
cfg::Outcome DeviceDialog::Accept() {
    copy_.Commit();
    return {};
}

void SetDeviceDefaults(std::span<uint8_t> loop, uint8_t device, uint8_t medium) {
    const DeviceBlock* b = DeviceBlockOf(device);
    // Without a known device nothing is written, and the bytes of the former device stay in the
    // loop.
    if (b == nullptr) return;
    uint8_t* p = loop.data();
    const auto scaled = [p](std::size_t at, int16_t value, uint8_t decimals) {
        cfg::WriteScaled({p + at, cfg::kScaledValueBytes}, {value, decimals});
    };
    // The range offset tells the forms apart: of the three, the frequency vortex alone lacks it,
    // so the other branch may use the vortex_fr offsets. The 10000 stored with two decimals is
    // 100.00.
    if (b->rangeLow != kNotInBlock) {
        platform::StoreLe<int16_t>(p + b->rangeLow, 0);
        platform::StoreLe<int16_t>(p + b->rangeHigh, 10000);
        p[b->rangeDecimals] = 2;
        p[b->cut] = 0;
    } else {
        platform::StoreLe(p + vortex_fr::kK, 1.0f);
        platform::StoreLe<uint16_t>(p + b->cut, 0);
        p[vortex_fr::kKDecimals] = 0;
        p[vortex_fr::kKUnit] = 2;
    }
    // The unit byte is read against different lists, the orifice's own and the common units, so
    // the same number would not mean the same unit in both.
    if (b->rangeUnit != kNotInBlock) p[b->rangeUnit] = device == kOrifice ? 0 : 7;
    p[b->pUnit] = 4;
    p[b->tUnit] = 3;
    p[b->flowUnit] = FlowUnitsOf(medium).first;
    p[b->tSource] = kInput;
    scaled(b->tSet, 0, 0);
    p[b->pSource] = kInput;
    // The vortex meters' pressure is set in tenths of MPa.
    scaled(b->pSet, 0, device == kOrifice ? 0 : 1);
    if (device == kOrifice) {
        p[orifice::kSqrt] = 1;
        // The design temperature is 100 and the design pressure 6 with one decimal, that is 0.6.
        scaled(orifice::kDesignT, 100, 0);
        scaled(orifice::kDesignP, 6, 1);
    }
}

}  // namespace t3hs
