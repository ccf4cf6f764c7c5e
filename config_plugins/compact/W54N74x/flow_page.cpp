/*
 * Describes the W54N74x flow meter to the shared meter code and lays out its settings page. The
 * controls are rows bound to registers through fields, so the shared page code can show and store
 * them without further code here. The unit list is the exception: it covers two registers, which
 * `SelectUnit` writes and `Show` reads back. The model adds the register ranges a download writes,
 * the default configuration and the commands, which are started only by their own buttons.
 */
#include "flow_page.h"

#include <algorithm>
#include <string_view>

#include "platform/byte_order.h"
#include "w54n74x_texts.h"

namespace w54n74x {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<FlowPage>;

constexpr int kUnit = 1011, kDiameterList = 1004, kBaud = 1008, kZeroButton = 1010, kClearButton = 1009;
constexpr int kUnits = 4, kTimeBases = 3;
// Three time bases for each unit, the time base running fastest: unit 1 with base 2 is row 5,
// m3/h. `SelectUnit` and `Show` calculate with this order, so a name moved here changes what the
// registers mean.
constexpr std::string_view kUnitNames[kUnits * kTimeBases] = {"L/s",  "L/min",  "L/h",  "m3/s", "m3/min", "m3/h",
                                                              "kg/s", "kg/min", "kg/h", "t/s",  "t/min",  "t/h"};
// The meter's register holds the row, not the millimetres, so inserting or reordering entries
// would give stored configurations another diameter. The same goes for the baud rates below.
constexpr int kDiameters[] = {1,   2,   3,   4,   5,   6,   8,    10,   15,   20,   25,   32,
                              40,  50,  65,  80,  100, 125, 150,  200,  250,  300,  350,  400,
                              450, 500, 600, 700, 800, 900, 1000, 1200, 1400, 1600, 1800, 2000};
constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600};
// Ties the default rows to the tables: a shifted entry stops the build instead of quietly changing
// the default configuration.
static_assert(kDiameters[FlowPage::kDefaultDiameterRow] == 50 && kBaudRates[FlowPage::kDefaultBaudRow] == 9600);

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
    // A row outside the list, such as -1 for no selection, changes nothing and gives no message.
    if (row < 0 || row >= kUnits * kTimeBases) return {};
    // Splits the row by the order of the names: row 7 gives unit 7 / 3 = 2 and time base 7 % 3 =
    // 1, which is kg/min.
    page.device().SetRegister(kFlowUnit, static_cast<uint16_t>(row / kTimeBases));
    page.device().SetRegister(kTimeBase, static_cast<uint16_t>(row % kTimeBases));
    return {};
}

bool CorrectionOn(const FlowPage& page) { return page.device().Register(kCorrectionOn) != 0; }

// The limits are in the units the user sees, while the register holds the number without its
// point: with four decimals 100.0000 is stored as 1000000.
constexpr cfg::Field Number(uint16_t reg, Stored type, int decimals, double minimum, double maximum) {
    return {.show = Show::Number,
            .type = type,
            .offset = OffsetOf(reg),
            .decimals = decimals,
            .minimum = minimum,
            .maximum = maximum};
}

// List 0 is for combos whose texts come from a function instead, such as the diameters.
constexpr cfg::Field Option(uint16_t reg, int list = 0) {
    return {.show = Show::Option, .type = Stored::U16, .offset = OffsetOf(reg), .optionsId = list};
}

Row NumberEdit(int id, int row, int column, cfg::Field field) {
    return {.id = id, .kind = ControlKind::NumEdit, .label = id, .row = row, .column = column, .field = field};
}

Row Combo(int id, int row, int column, cfg::Field field, cfg::Options (*options)(const FlowPage&) = nullptr) {
    return {.id = id,
            .kind = ControlKind::Combo,
            .label = id,
            .row = row,
            .column = column,
            .field = field,
            .options = options};
}

// The command buttons below the settings.
Row Button(int id, int column, cfg::Outcome (*press)(FlowPage&)) {
    // Row 13 keeps the buttons clear of the correction pairs, which end at row 11.
    return {.id = id, .kind = ControlKind::Button, .text = id, .row = 13, .column = column, .press = press};
}

Row Correction(int id, int row, int column, cfg::Field field) {
    Row edit = NumberEdit(id, row, column, field);
    // Correction values can be edited only while the correction check box is on.
    edit.enabled = CorrectionOn;
    return edit;
}

// The ranges a download writes: the flow unit and the settings from the flow
// range on. The commands (151, 152) are not settings: written with the rest
// they would start a zero adjustment or clear the meter's total on every
// download.
constexpr meter::RegisterRange kWritten[] = {{kFlowUnit, kTimeBase}, {kFlowRange, kLastRegister}};
constexpr uint16_t kCommands[] = {kZeroAdjustment, kClearTotal};
constexpr std::string_view kIdentities[] = {"W54N74"};

// A configuration a meter can run with: m3/h, address 1, 9600 baud.
void InitDefault(meter::Device& device) {
    const std::span<uint8_t> image = device.Image();
    // Clears everything first, so the settings not named below, such as the flow direction and the
    // correction switch, start at 0 whatever the image held before.
    std::ranges::fill(image, 0);
    device.SetRegister(kFlowUnit, 1);  // m3/h
    device.SetRegister(kTimeBase, 2);
    // 1000000 does not fit into one 16-bit register, so the value is stored as 32 bits over two
    // instead of through `SetRegister`.
    platform::StoreLe<uint32_t>(image.data() + OffsetOf(kFlowRange), 100 * 10000);  // 100.0000
    device.SetRegister(kTimeConstant, 2);
    platform::StoreLe<uint32_t>(image.data() + OffsetOf(kSensorCoefficient), 100000);  // 1.00000
    device.SetRegister(kDiameter, FlowPage::kDefaultDiameterRow);
    device.SetRegister(kEmptyPipeThreshold, 50);
    // Has to be set: the 0 left by the clearing lies outside the 1 to 247 that the page accepts.
    device.SetRegister(kAddress, 1);
    device.SetRegister(kBaudRate, FlowPage::kDefaultBaudRow);
    for (int k = 0; k < 4; ++k)
        platform::StoreLe<uint32_t>(image.data() + OffsetOf(CorrectionCoefficient(k)), 10000);  // 1.0000
}

}  // namespace

const meter::Model kModel{.code = "W54N74x",
                          .caption = text::kCaptionFlow,
                          .imageBytes = kImageBytes,
                          .registers = {kFirstRegister, kLastRegister},
                          .written = kWritten,
                          .commands = kCommands,
                          .identities = kIdentities,
                          .refusal = meter::RowsRefusal<FlowPage>,
                          .initDefault = InitDefault};

numedit::NumEditForm FlowPage::FormOf(cfg::PluginLanguage language) {
    numedit::NumEditForm form = numedit::kDefaultForm;
    form.displayBias = 1e-6;
    form.rangeMessage =
        language == cfg::PluginLanguage::kChinese ? numedit::kRangeMessageChinese : numedit::kRangeMessageEnglish;
    return form;
}

std::vector<Row> FlowPage::RowsOf() {
    // The unit row has no field, because no single register holds its choice; its `select` stores
    // it and `Show` fills in the list and the selection.
    std::vector<Row> rows = {
        {.id = kUnit, .kind = ControlKind::Combo, .label = kUnit, .row = 0, .select = SelectUnit},
        NumberEdit(1001, 1, 0, Number(kFlowRange, Stored::U32, 4, 0, 9999.9999)),
        Combo(kDiameterList, 2, 0, Option(kDiameter), Diameters),
        Combo(1005, 3, 0, Option(kFlowDirection, text::kDirectionList)),
        NumberEdit(1002, 4, 0, Number(kResection, Stored::U16, 1, 0, 99.9)),
        NumberEdit(1003, 5, 0, Number(kTimeConstant, Stored::U16, 0, 0, 99)),
        NumberEdit(1015, 6, 0, Number(kZeroCorrection, Stored::S32, 3, -99.999, 99.999)),
        NumberEdit(1014, 7, 0, Number(kSensorCoefficient, Stored::S32, 5, 0, 99.99999)),
        Combo(1007, 0, 2, Option(kReverseOutput, text::kNoYesList)),
        Combo(1006, 1, 2, Option(kEmptyPipeCheck, text::kNoYesList)),
        NumberEdit(1013, 2, 2, Number(kEmptyPipeThreshold, Stored::U16, 0, 0, 99)),
        NumberEdit(1012, 3, 2, Number(kAddress, Stored::U16, 0, 1, 247)),
        Combo(kBaud, 4, 2, Option(kBaudRate), BaudRates),
        {.id = 1016,
         .kind = ControlKind::Check,
         .text = 1016,
         .row = 5,
         .column = 2,
         .field = {.show = Show::Check, .type = Stored::U16, .offset = OffsetOf(kCorrectionOn)}},
    };
    // Each pass adds one pair side by side, the point with an odd number and its coefficient with
    // the next even one: 1017 and 1018 on row 8 up to 1023 and 1024 on row 11.
    for (int k = 0; k < 4; ++k) {
        rows.push_back(Correction(1017 + 2 * k, 8 + k, 0, Number(CorrectionPoint(k), Stored::U32, 3, 0, 99.999)));
        rows.push_back(Correction(1018 + 2 * k, 8 + k, 2, Number(CorrectionCoefficient(k), Stored::U32, 4, 0, 9.9999)));
    }
    // The commands go out through these buttons, since their registers lie outside the ranges a
    // download writes.
    rows.push_back(Button(kZeroButton, 0, meter::PressCommand<FlowPage, kZeroAdjustment, text::kZeroAdjustmentTexts>));
    rows.push_back(Button(kClearButton, 2, meter::PressCommand<FlowPage, kClearTotal, text::kClearTotalTexts>));
    return rows;
}

void FlowPage::Show(cfg::PageView& view) const {
    cfg::ControlView& unit = view[kUnit];
    unit.items.assign(std::begin(kUnitNames), std::end(kUnitNames));
    const int stored = device().Register(kFlowUnit);
    const int base = device().Register(kTimeBase);
    // Each register is checked by itself before they are combined: unit 0 with a time base of 3
    // would otherwise give row 3 and show m3/s. A pair outside the table shows no selection and
    // leaves the registers as they are.
    unit.selection = stored < kUnits && base < kTimeBases ? stored * kTimeBases + base : -1;
}

}  // namespace w54n74x
