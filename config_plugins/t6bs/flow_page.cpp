// Flow page (template 296): one flow-compensation loop at a time: the flow
// input, its model and medium, the working temperature and pressure from an
// input or set, the design and standard conditions, and the fill percentages.
// A loop without a flow channel keeps its settings, only shown disabled.
// Values are unsigned in the instrument: one below zero is refused, as is one
// too large for its field even without decimals.
#include <cstdio>
#include <string>

#include "layout.h"
#include "pages.h"
#include "text_ids.h"
#include "tseries_text_ids.h"

namespace t6bs {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<FlowPage>;
using tseries::SelectionByte;
using tseries::text::LabelId;
using tseries::text::ListId;
using namespace flow;

constexpr int P = kFlowPage;
constexpr int kMostFill = 200;

enum FlowModel : uint8_t { kOrifice = 0, kVortexFrequency = 1, kVortexCurrent = 2 };
enum Medium : uint8_t { kGas = 2 };
enum Mode : uint8_t { kModeNone = 0, kModeInput = 1, kModeSet = 2 };

// "0 %" .. "200 %", or from 100 %: the percent stored as itself.
template <int first>
cfg::Options Percentages(const FlowPage&) {
    cfg::Options options;
    for (int percent = first; percent <= kMostFill; ++percent) {
        char text[16];
        std::snprintf(text, sizeof text, "%d %%", percent);
        options.items.emplace_back(text);
        options.values.push_back(percent);
    }
    return options;
}

// Every control of a loop but the loop and its flow channel takes input only
// while the loop has a flow channel.
bool Active(const FlowPage& p) { return p.LoopByte(kChannel) != 0; }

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

cfg::Options FlowChannelsOf(const FlowPage& p) {
    return tseries::ChannelOptions(p.device(), true, p.Texts().Text(text::kNone));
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
std::vector<Row> FlowPage::RowsOf() {
    using tseries::TypedNumber;
    return {
        {.id = 1070,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 1070),
         .select = [](FlowPage& p, int index) { return p.SelectLoop(index); }},
        Combo(1003, 0, 3, SelectionByte(kChannel), nullptr, FlowChannelsOf),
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

FlowPage::FlowPage(tseries::Device& device) : BlockPage(RowsOf(), {}, device) {}

std::pair<std::size_t, std::size_t> FlowPage::Place(int) const {
    return {kFlowAt + kFlowBytes * static_cast<std::size_t>(loop_), kFlowBytes};
}

uint8_t FlowPage::LoopByte(std::size_t offset) const { return Record(0)[offset]; }

cfg::Outcome FlowPage::SelectLoop(int index) {
    if (index >= 0 && index < kFlowLoops) loop_ = index;
    return {};
}

void FlowPage::Show(cfg::PageView& view) const {
    auto& loops = view[1070];
    const std::string prefix(Texts().Text(text::kLoop));
    for (int loop = 1; loop <= kFlowLoops; ++loop) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%02d", prefix.c_str(), loop);
        loops.items.emplace_back(text);
    }
    loops.selection = loop_;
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
