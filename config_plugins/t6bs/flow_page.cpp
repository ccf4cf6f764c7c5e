// Flow page (template 296): one flow-compensation loop at a time: the flow
// input, its model and medium, the working temperature and pressure from an
// input or set, the design and standard conditions, and the fill percentages.
// A loop without a flow channel keeps its settings, only shown disabled.
// Values are unsigned in the instrument: one below zero is refused, as is one
// too large for its field even without decimals.
#include <iterator>

#include "layout.h"
#include "pages.h"
#include "tseries_text_ids.h"

namespace t6bs {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<FlowPage>;
using tseries::LoopActive;
using tseries::SelectionByte;
using tseries::text::LabelId;
using tseries::text::ListId;
using namespace flow;

constexpr int P = kFlowPage;
constexpr int kMostFill = 200;
constexpr bool (*Active)(const FlowPage&) = LoopActive<FlowPage>;

enum FlowModel : uint8_t { kOrifice = 0, kVortexFrequency = 1, kVortexCurrent = 2 };
enum Medium : uint8_t { kGas = 2 };
enum Mode : uint8_t { kModeNone = 0, kModeInput = 1, kModeSet = 2 };

// "0 %" .. "200 %", or from 100 %: the percent stored as itself.
template <int first>
cfg::Options Percentages(const FlowPage&) {
    return tseries::PercentOptions(first, kMostFill, "%d %%");
}

// By flow model: the meter range with its unit, K with its unit, and the
// orifice's square root and design conditions. Another model leaves them all.
bool MeterRangeOn(const FlowPage& p) { return Active(p) && p.LoopByte(kModel) != kVortexFrequency; }
bool KOn(const FlowPage& p) {
    const uint8_t model = p.LoopByte(kModel);
    return Active(p) && model != kOrifice && model != kVortexCurrent;
}
bool OrificeOn(const FlowPage& p) {
    const uint8_t model = p.LoopByte(kModel);
    return Active(p) && model != kVortexFrequency && model != kVortexCurrent;
}

bool GasOn(const FlowPage& p) { return Active(p) && p.LoopByte(kMedium) == kGas; }

// The channel of a working condition while it is an input, its value while
// set; another mode leaves both.
template <std::size_t mode>
bool ChannelOn(const FlowPage& p) {
    return Active(p) && p.LoopByte(mode) != kModeNone && p.LoopByte(mode) != kModeSet;
}
template <std::size_t mode>
bool ValueOn(const FlowPage& p) {
    return Active(p) && p.LoopByte(mode) != kModeNone && p.LoopByte(mode) != kModeInput;
}

cfg::Options InputChannelsOf(const FlowPage& p) { return tseries::ChannelOptions(p.device(), true); }

Row Combo(int id, int row, int column, cfg::Field field, bool (*enabled)(const FlowPage&) = Active,
          cfg::Options (*options)(const FlowPage&) = nullptr, int label = -1) {
    return {.id = id,
            .kind = ControlKind::Combo,
            .label = label < 0 ? LabelId(P, id) : label,
            .row = row,
            .column = column,
            .field = field,
            .enabled = enabled,
            .options = options};
}

Row Value(int id, int row, int column, cfg::Field field, bool (*enabled)(const FlowPage&) = Active, int label = -1) {
    return {.id = id,
            .kind = ControlKind::NumEdit,
            .label = label < 0 ? LabelId(P, id) : label,
            .row = row,
            .column = column,
            .field = field,
            .enabled = enabled};
}

// A unit shown right of a control: label n of the page.
Row Unit(int n, int row, int column) {
    return {.id = 0, .kind = ControlKind::Label, .text = LabelId(P, n), .row = row, .column = column};
}

}  // namespace

// Columns: a label, its control and a unit, twice.
std::vector<Row> FlowPage::RowsOf(const tseries::PageLayout& layout) {
    using tseries::TypedNumber;
    return {
        tseries::LoopSelector<FlowPage>(1070, LabelId(P, 1070)),
        tseries::FlowChannelBox<FlowPage>(1003, LabelId(P, 1003), layout.flow, 0, 3),
        Combo(1004, 1, 0, SelectionByte(kFlowUnit, ListId(P, 1004))),
        Combo(1071, 1, 3, SelectionByte(kModel, ListId(P, 1071))),
        Combo(1072, 2, 0, SelectionByte(kMedium, ListId(P, 1072))),
        Combo(1075, 2, 3, SelectionByte(kSqrt, ListId(P, 1075)), OrificeOn),
        Value(1073, 3, 0, TypedNumber(Stored::U32, kMeterRange, kMeterDecimals), MeterRangeOn),
        {.id = 1074, .kind = ControlKind::Combo, .row = 3, .column = 2, .enabled = MeterRangeOn},
        Value(5049, 4, 0, TypedNumber(Stored::U32, kK, kKDecimals), KOn),
        Combo(1077, 4, 2, SelectionByte(kKUnit, ListId(P, 1077)), KOn, nullptr, 0),
        Combo(1076, 5, 0, SelectionByte(kTfMode, ListId(P, 1076))),
        Combo(1078, 5, 2, SelectionByte(kTfChannel), ChannelOn<kTfMode>, InputChannelsOf, 0),
        Value(1079, 5, 4, TypedNumber(Stored::U16, kTf, kTfDecimals), ValueOn<kTfMode>, 0),
        Unit(1, 5, 5),
        Combo(1080, 6, 0, SelectionByte(kPfMode, ListId(P, 1080))),
        Combo(1081, 6, 2, SelectionByte(kPfChannel), ChannelOn<kPfMode>, InputChannelsOf, 0),
        Value(1082, 6, 4, TypedNumber(Stored::U16, kPf, kPfDecimals), ValueOn<kPfMode>, 0),
        Unit(2, 6, 5),
        Value(1083, 7, 0, TypedNumber(Stored::U16, kTd, kTdDecimals), OrificeOn),
        Unit(1, 7, 2),
        Value(1084, 7, 3, TypedNumber(Stored::U16, kPd, kPdDecimals), OrificeOn),
        Unit(2, 7, 5),
        Value(1085, 8, 0, TypedNumber(Stored::U16, kCompress, kCompressDecimals), GasOn),
        Combo(1086, 8, 3, SelectionByte(kTn, ListId(P, 1086)), GasOn),
        Value(1087, 9, 0, TypedNumber(Stored::U32, kPn, kPnDecimals), GasOn),
        Unit(3, 9, 2),
        Value(1088, 9, 3, TypedNumber(Stored::U32, kAtm, kAtmDecimals)),
        Unit(2, 9, 5),
        Combo(1089, 10, 0, SelectionByte(kShutFill), Active, Percentages<0>),
        Combo(1092, 10, 3, SelectionByte(kOverScale), Active, Percentages<kOverScaleFirst>),
        Combo(1090, 11, 0, SelectionByte(kLittleFill1), Active, Percentages<0>),
        Combo(1091, 11, 2, SelectionByte(kLittleFill2), Active, Percentages<0>, 0),
    };
}

FlowPage::FlowPage(tseries::Device& device) : LoopPage(RowsOf(*device.model().layout), {}, device, 1070) {}

void FlowPage::Show(cfg::PageView& view) const {
    // The unit of the meter range, by flow model.
    static constexpr const char* kMeterUnits[] = {"kPa", "Hz", "m3/h"};
    auto& unit = view[1074];
    const uint8_t model = LoopByte(kModel);
    if (model < std::size(kMeterUnits)) {
        unit.items = {kMeterUnits[model]};
        unit.selection = 0;
    }
}

}  // namespace t6bs
