#include "flow_page.h"

#include <cmath>
#include <string_view>

#include "instrument_command.h"
#include "platform/byte_order.h"
#include "request/register_writes.h"
#include "w54n74x_texts.h"

namespace w54n74x {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<FlowPage>;

constexpr int kUnit = 1011, kDiameterList = 1004, kBaud = 1008, kZeroButton = 1010, kClearButton = 1009;
constexpr int kUnits = 4, kTimeBases = 3;
constexpr std::string_view kUnitNames[kUnits * kTimeBases] = {"L/s",  "L/min",  "L/h",  "m3/s", "m3/min", "m3/h",
                                                              "kg/s", "kg/min", "kg/h", "t/s",  "t/min",  "t/h"};
constexpr int kDiameters[] = {1,   2,   3,   4,   5,   6,   8,    10,   15,   20,   25,   32,
                              40,  50,  65,  80,  100, 125, 150,  200,  250,  300,  350,  400,
                              450, 500, 600, 700, 800, 900, 1000, 1200, 1400, 1600, 1800, 2000};
constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600};
static_assert(kDiameters[FlowPage::kDefaultDiameterRow] == 50 && kBaudRates[FlowPage::kDefaultBaudRow] == 9600);

constexpr std::string_view kModels[] = {"W54N74"};

cfg::Options Diameters(const FlowPage&) {
    cfg::Options options;
    for (int mm : kDiameters) options.items.push_back(std::to_string(mm) + " mm");
    return options;
}

cfg::Options BaudRates(const FlowPage&) {
    cfg::Options options;
    for (int rate : kBaudRates) options.items.push_back(std::to_string(rate));
    return options;
}

cfg::Outcome SelectUnit(FlowPage& page, int row) {
    if (row < 0 || row >= kUnits * kTimeBases) return {};
    page.device().SetRegister(kFlowUnit, static_cast<uint16_t>(row / kTimeBases));
    page.device().SetRegister(kTimeBase, static_cast<uint16_t>(row % kTimeBases));
    return {};
}

bool CorrectionOn(const FlowPage& page) { return page.device().Register(kCorrectionOn) != 0; }

// Writes 1 to a command register over the host's link, after the meter has
// named its model.
cfg::Outcome Command(FlowPage& page, uint16_t reg, int texts) {
    const cfg::TextTable& t = page.Texts();
    const compact::CommandTexts said{t.Text(text::kLinkNotOpened),
                                     t.Text(text::kNoIdentity),
                                     t.Text(texts),
                                     t.Text(texts + 1),
                                     t.Text(texts + 2),
                                     t.Text(texts + 3)};
    return {compact::RunInstrumentCommand(page.device().CommandLink(), said, kModels, [reg](CModbusR* link) {
        const uint8_t one[2] = {0x00, 0x01};
        return request::WriteHolding(link, reg, one, sizeof one) ? compact::CommandResult::kDone
                                                                 : compact::CommandResult::kFailed;
    })};
}

constexpr cfg::Field Number(uint16_t reg, Stored type, int decimals, double minimum, double maximum) {
    return {.show = Show::Number,
            .type = type,
            .offset = OffsetOf(reg),
            .decimals = decimals,
            .minimum = minimum,
            .maximum = maximum};
}

constexpr cfg::Field Option(uint16_t reg, int list = 0) {
    return {.show = Show::Option, .type = Stored::U16, .offset = OffsetOf(reg), .optionsId = list};
}

Row NumberEdit(int id, int row, int column, cfg::Field field) {
    return {.id = id, .kind = ControlKind::NumEdit, .label = id, .row = row, .column = column, .field = field};
}

Row Correction(int id, int row, int column, cfg::Field field) {
    Row edit = NumberEdit(id, row, column, field);
    edit.enabled = CorrectionOn;
    return edit;
}

}  // namespace

FlowPage::FlowPage(Device& device) : TableLogic(RowsOf(), device.Texts(), FormOf()), device_(device) {}

numedit::NumEditForm FlowPage::FormOf() {
    numedit::NumEditForm form = numedit::kDefaultForm;
    form.displayBias = 1e-6;
    form.rangeMessage = numedit::kRangeMessageEnglish;
    return form;
}

std::vector<Row> FlowPage::RowsOf() {
    std::vector<Row> rows = {
        {.id = kUnit, .kind = ControlKind::Combo, .label = kUnit, .row = 0, .select = SelectUnit},
        NumberEdit(1001, 1, 0, Number(kFlowRange, Stored::U32, 4, 0, 9999.9999)),
        {.id = kDiameterList,
         .kind = ControlKind::Combo,
         .label = kDiameterList,
         .row = 2,
         .field = Option(w54n74x::kDiameter),
         .options = Diameters},
        {.id = 1005,
         .kind = ControlKind::Combo,
         .label = 1005,
         .row = 3,
         .field = Option(kFlowDirection, text::kDirectionList)},
        NumberEdit(1002, 4, 0, Number(kResection, Stored::U16, 1, 0, 99.9)),
        NumberEdit(1003, 5, 0, Number(kTimeConstant, Stored::U16, 0, 0, 99)),
        NumberEdit(1015, 6, 0, Number(kZeroCorrection, Stored::S32, 3, -99.999, 99.999)),
        NumberEdit(1014, 7, 0, Number(kSensorCoefficient, Stored::S32, 5, 0, 99.99999)),
        {.id = 1007,
         .kind = ControlKind::Combo,
         .label = 1007,
         .row = 0,
         .column = 2,
         .field = Option(kReverseOutput, text::kNoYesList)},
        {.id = 1006,
         .kind = ControlKind::Combo,
         .label = 1006,
         .row = 1,
         .column = 2,
         .field = Option(kEmptyPipeCheck, text::kNoYesList)},
        NumberEdit(1013, 2, 2, Number(kEmptyPipeThreshold, Stored::U16, 0, 0, 99)),
        NumberEdit(1012, 3, 2, Number(kAddress, Stored::U16, 0, 1, 247)),
        {.id = kBaud,
         .kind = ControlKind::Combo,
         .label = kBaud,
         .row = 4,
         .column = 2,
         .field = Option(kBaudRate),
         .options = BaudRates},
        {.id = 1016,
         .kind = ControlKind::Check,
         .text = 1016,
         .row = 5,
         .column = 2,
         .field = {.show = Show::Check, .type = Stored::U16, .offset = OffsetOf(kCorrectionOn)}},
    };
    for (int k = 0; k < 4; ++k) {
        rows.push_back(Correction(1017 + 2 * k, 8 + k, 0, Number(CorrectionPoint(k), Stored::U32, 3, 0, 99.999)));
        rows.push_back(Correction(1018 + 2 * k, 8 + k, 2, Number(CorrectionCoefficient(k), Stored::U32, 4, 0, 9.9999)));
    }
    rows.push_back(
        {.id = kZeroButton,
         .kind = ControlKind::Button,
         .text = kZeroButton,
         .row = 13,
         .column = 0,
         .press = [](FlowPage& page) { return Command(page, kZeroAdjustment, text::kZeroAdjustmentTexts); }});
    rows.push_back({.id = kClearButton,
                    .kind = ControlKind::Button,
                    .text = kClearButton,
                    .row = 13,
                    .column = 2,
                    .press = [](FlowPage& page) { return Command(page, kClearTotal, text::kClearTotalTexts); }});
    return rows;
}

void FlowPage::Show(cfg::PageView& view) const {
    cfg::ControlView& unit = view[kUnit];
    unit.items.assign(std::begin(kUnitNames), std::end(kUnitNames));
    const int stored = device_.Register(kFlowUnit);
    const int base = device_.Register(kTimeBase);
    unit.selection = stored < kUnits && base < kTimeBases ? stored * kTimeBases + base : -1;
}

int FlowPage::Unacceptable(Device& device) {
    if (device.Register(kFlowUnit) >= kUnits || device.Register(kTimeBase) >= kTimeBases) return kUnit;
    const FlowPage page(device);
    const cfg::PageView view = page.View();
    for (const Row& row : page.Rows()) {
        const cfg::Field& field = row.field;
        if (field.show == Show::Option && view.at(row.id).selection < 0) return row.label;
        if (field.show != Show::Number || !(field.minimum < field.maximum)) continue;
        const auto scale = static_cast<double>(cfg::PowerOfTen(field.decimals));
        const double stored = cfg::ReadNumber(device.Image(), field);
        if (stored < std::round(field.minimum * scale) || stored > std::round(field.maximum * scale)) return row.label;
    }
    return 0;
}

}  // namespace w54n74x
