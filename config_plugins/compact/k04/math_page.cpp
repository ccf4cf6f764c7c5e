/*
 * Shows and edits one math channel at a time, straight in its slot of the image. A constant table
 * binds each control to a field, a place and its hooks, and the table logic base does the reading
 * and storing. The page adds the layout: it is worked out afresh from the block's codes, decides
 * in View what is visible and enabled, and gates Edit, Select and Press, so a control that is
 * hidden or disabled changes nothing. The current slot is the state all of this hangs on. Section,
 * gas and oil data go through dialogs started by Run.
 */
#include "math_page.h"

#include <algorithm>

#include "input_page.h"
#include "math_block.h"
#include "math_dialogs.h"
#include "math_ids.h"
#include "math_options.h"

namespace k04::math {
namespace {

using cfg::ControlKind;
using Row = cfg::Control<MathPage>;

// Columns of the three group places: device or function groups, medium, flow.
constexpr int kA = kPlaces[0], kB = kPlaces[1], kC = kPlaces[2];

// The number can also be a list id: the sub-type's label is 30000 + 5046 = 35046, which is the
// orifice list as well. Texts and lists are separate entries, so the two do not clash.
constexpr int L(int id) { return text::kLabel + id; }

// Works on a copy of the field, so the range belongs to this one control and the shared field
// constant stays as it is.
constexpr cfg::Field Ranged(cfg::Field field, double minimum, double maximum) {
    field.minimum = minimum;
    field.maximum = maximum;
    return field;
}
// Gives one stored field another list for one control. The variant code is shown with the DiffP
// models or the linear types this way, and the square root code with the mass device's own list.
constexpr cfg::Field Listed(cfg::Field field, int optionsId) {
    field.optionsId = optionsId;
    return field;
}

cfg::Options Channels(const MathPage& p) { return p.InputChannels(); }
// The list depends on the device type in the block, so it cannot be fixed in the table: device 0
// gets the orifice types, 1 the nozzle types, 2 the venturi types. The layout shows the sub-type
// box only for these three.
cfg::Options Variants(const MathPage& p) {
    cfg::Options options;
    const auto items = p.Texts().List(VariantList(MathBlockView(p.Block()).DeviceType()));
    options.items.assign(items.begin(), items.end());
    return options;
}
// Stored hook of the codes the derived unit hangs on: function, model, flow unit and the two heat
// unit boxes. A new control that changes one of these codes needs the hook too, or the unit field
// keeps its former text.
void DeriveUnit(MathPage& p) {
    p.EditRecord(0, [&p] { WriteDerivedUnit(p.MutableBlock()); });
}

// The hook given as stored is optional; without it the choice has no effect beyond its own field.
constexpr Row Combo(int id, cfg::Field field, int row, int column, void (*stored)(MathPage&) = nullptr) {
    return {.id = id,
            .kind = ControlKind::Combo,
            .label = L(id),
            .row = row,
            .column = column,
            .field = field,
            .stored = stored};
}
// The choices are the image's input channels, asked from the page through Channels, as they are
// not known when the table is built.
constexpr Row Channel(int id, cfg::Field field, int row, int column) {
    return {.id = id,
            .kind = ControlKind::Combo,
            .label = L(id),
            .row = row,
            .column = column,
            .field = field,
            .options = Channels};
}
// A combo box beside another control, without a label of its own.
constexpr Row Beside(int id, cfg::Field field, int row, int column, void (*stored)(MathPage&) = nullptr) {
    return {.id = id, .kind = ControlKind::Combo, .row = row, .column = column, .field = field, .stored = stored};
}
constexpr Row Number(int id, cfg::Field field, double minimum, double maximum, int row, int column) {
    return {.id = id,
            .kind = ControlKind::NumEdit,
            .label = L(id),
            .row = row,
            .column = column,
            .field = Ranged(field, minimum, maximum)};
}
// The id is the edit's number plus 40000, so the unit of 5060 is control 45060. Owner reverses
// this to let the text follow its edit; a unit text with another id would never become visible.
constexpr Row UnitText(int owner, int row, int column) {
    return {.id = text::kUnitText + owner,
            .kind = ControlKind::Label,
            .text = text::kUnitText + owner,
            .row = row,
            .column = column};
}
// Every group heading stands in the same row, and headings that replace one another share the
// column as well. Only the layout keeps them from overlapping.
constexpr Row Group(int id, int column) {
    return {.id = id, .kind = ControlKind::Label, .text = text::kOwnText + id, .row = kGroupRow, .column = column};
}
constexpr Row Button(int id, int label, int row, int column, cfg::Outcome (*press)(MathPage&)) {
    return {.id = id,
            .kind = ControlKind::Button,
            .text = text::kOwnText + id,
            .label = label,
            .row = row,
            .column = column,
            .press = press};
}

// A button's press is a plain function pointer and cannot capture the kind, so the kind is a
// template argument and each one gets its own function.
template <SectionKind Kind>
cfg::Outcome Section(MathPage& p) {
    return p.OpenSection(Kind);
}

// Template 5024: head, then the device (or function) groups, the medium
// groups and the flow group side by side. Groups that replace one another
// share their place.
const Row kRows[] = {
    // Head.
    {.id = ids::kChannel,
     .kind = ControlKind::Combo,
     .label = L(ids::kChannel),
     .select = [](MathPage& p, int i) { return p.SelectSlot(i); },
     .choosesPlaceOf = 0},
    Button(ids::kLast, 0, 0, 2, [](MathPage& p) { return p.Step(-1); }),
    Button(ids::kNext, 0, 0, 3, [](MathPage& p) { return p.Step(1); }),
    Combo(ids::kFunction, kFunction, 0, 4, DeriveUnit),
    {.id = ids::kTag, .kind = ControlKind::Edit, .label = L(ids::kTag), .row = 1, .field = kTag},
    {.id = ids::kUnit, .kind = ControlKind::Edit, .label = L(ids::kUnit), .row = 1, .column = 4, .field = kUnit},
    Number(ids::kScaleLow, kScaleLow, -9999, 999999, 2, 0),
    {.id = ids::kScaleHigh,
     .kind = ControlKind::NumEdit,
     .row = 2,
     .column = 2,
     .field = Ranged(kScaleHigh, -9999, 999999)},
    Combo(ids::kModel, kModel, 2, 4, DeriveUnit),

    // Device.
    Group(ids::kDeviceGroup, kA),
    Combo(ids::kDeviceType, kDeviceType, 4, kA),
    {.id = ids::kSubType,
     .kind = ControlKind::Combo,
     .label = L(ids::kSubType),
     .row = 5,
     .column = kA,
     .field = kVariant,
     .options = Variants},
    Combo(ids::kSqrt, kSquareRoot, 6, kA),
    Combo(ids::kTube, kTubeMaterial, 7, kA),
    {.id = ids::kTubeCoefficient,
     .kind = ControlKind::NumEdit,
     .row = 7,
     .column = kA + 2,
     .field = Ranged(kTubeCoefficient, 0, 999999)},
    UnitText(ids::kTubeCoefficient, 7, kA + 3),
    Combo(ids::kThrottle, kThrottleMaterial, 8, kA),
    {.id = ids::kThrottleCoefficient,
     .kind = ControlKind::NumEdit,
     .row = 8,
     .column = kA + 2,
     .field = Ranged(kThrottleCoefficient, 0, 999999)},
    UnitText(ids::kThrottleCoefficient, 8, kA + 3),
    Number(ids::kD20, kD20, 0, 999999, 9, kA),
    UnitText(ids::kD20, 9, kA + 2),
    Number(ids::kSmallD20, kSmallD20, 0, 999999, 10, kA),
    UnitText(ids::kSmallD20, 10, kA + 2),
    Button(ids::kCSetup, L(ids::kCSetup), 11, kA, Section<SectionKind::kC>),
    Button(ids::kESetup, L(ids::kESetup), 12, kA, Section<SectionKind::kE>),
    // DiffP.
    Combo(ids::kDiffPSqrt, kSquareRoot, 5, kA),
    Combo(ids::kDiffPModel, Listed(kVariant, list::kDiffPModels), 6, kA),
    Button(ids::kDiffPKSetup, 0, 7, kA + 1, Section<SectionKind::kPressureK>),
    // A sub-zero design temperature is a real design point.
    Number(ids::kDesignT, kDesignTemperature, -999999, 999999, 7, kA),
    UnitText(ids::kDesignT, 7, kA + 2),
    Number(ids::kDesignP, kDesignPressure, 0, 999999, 8, kA),
    UnitText(ids::kDesignP, 8, kA + 2),
    // Vortex (Fr).
    {.id = ids::kVortexType, .kind = ControlKind::Combo, .label = L(ids::kVortexType), .row = 5, .column = kA},
    Combo(ids::kKUnit, kKUnit, 6, kA),
    Button(ids::kVortexKSetup, 0, 7, kA + 1, Section<SectionKind::kFrequencyK>),
    // Linear, syphon, mass.
    Combo(ids::kLinearType, Listed(kVariant, list::kLinearTypes), 5, kA),
    {.id = ids::kSyphonType, .kind = ControlKind::Combo, .label = L(ids::kSyphonType), .row = 5, .column = kA},
    Combo(ids::kSyphonSqrt, kSquareRoot, 6, kA),
    Number(ids::kK1, kK1, 0, 999999, 7, kA),
    Combo(ids::kMassSqrt, Listed(kSquareRoot, list::kMassSqrt), 5, kA),

    // Function groups, in the device group's place.
    Group(ids::kWaterGroup, kA),
    Channel(ids::kHeatIn, kHeatChannel, 4, kA),
    Channel(ids::kHeatOut, kReturnChannel, 5, kA),
    Combo(ids::kWaterUnit, kHeatUnit, 6, kA, DeriveUnit),
    Combo(ids::kCalculation, kCalculation, 7, kA),
    Number(ids::kMakeUpWater, kMakeUpWater, 0, 100, 8, kA),
    Group(ids::kSteamGroup, kA),
    Channel(ids::kFlowLoop, kHeatChannel, 4, kA),
    Combo(ids::kSteamUnit, kHeatUnit, 5, kA, DeriveUnit),
    Group(ids::kOperandGroup, kA),
    {.id = ids::kFirstLabel, .kind = ControlKind::Label, .text = text::kFrom, .row = 4, .column = kA},
    {.id = ids::kFirstOperand,
     .kind = ControlKind::Combo,
     .row = 4,
     .column = kA + 1,
     .field = kFirstOperand,
     .options = Channels},
    {.id = ids::kSecondLabel, .kind = ControlKind::Label, .text = text::kTo, .row = 5, .column = kA},
    {.id = ids::kSecondOperand,
     .kind = ControlKind::Combo,
     .row = 5,
     .column = kA + 1,
     .field = kSecondOperand,
     .options = Channels},
    Group(ids::kF0Group, kA),
    Channel(ids::kF0Channel, kF0Channel, 4, kA),
    Number(ids::kInterval, kInterval, 1, 999, 5, kA),
    Number(ids::kT0, kT0, 0, 999, 6, kA),
    Number(ids::kZ, kZ, 0, 999, 7, kA),
    Combo(ids::kClearCondition, kClearCondition, 8, kA),

    // Medium.
    Group(ids::kMediumGroup, kB),
    Combo(ids::kMedium, kMedium, 4, kB),
    Number(ids::kLocalPressure, kLocalPressure, 0, 1, 5, kB),
    UnitText(ids::kLocalPressure, 5, kB + 2),
    Combo(ids::kCompensation, kCompensation, 6, kB),
    Number(ids::kHumidity, kHumidity, 0, 100, 7, kB),
    UnitText(ids::kHumidity, 7, kB + 2),
    Number(ids::kDensity, kDensity, 0, 999999.999, 6, kB),
    UnitText(ids::kDensity, 6, kB + 2),
    Number(ids::kSpecificHeat, kSpecificHeat, 0, 999999.999, 7, kB),
    UnitText(ids::kSpecificHeat, 7, kB + 2),
    Combo(ids::kGas, kGas, 6, kB),
    Number(ids::kGasHumidity, kHumidity, 0, 100, 7, kB),
    UnitText(ids::kGasHumidity, 7, kB + 2),
    Combo(ids::kGasTn, kNormalTemperature, 8, kB),
    Number(ids::kGeneralHumidity, kHumidity, 0, 100, 6, kB),
    UnitText(ids::kGeneralHumidity, 6, kB + 2),
    Combo(ids::kGeneralTn, kNormalTemperature, 7, kB),
    Number(ids::kNormalDensity, kDensity, 0, 999999.999, 8, kB),
    UnitText(ids::kNormalDensity, 8, kB + 2),
    Number(ids::kCompressibility, kCompressibility, 0, 10, 9, kB),
    Number(ids::kMixedHumidity, kHumidity, 0, 100, 6, kB),
    UnitText(ids::kMixedHumidity, 6, kB + 2),
    Combo(ids::kMixedTn, kNormalTemperature, 7, kB),
    Button(ids::kGasSetup, 0, 8, kB + 1, [](MathPage& p) { return p.OpenGas(); }),
    Button(ids::kOilSetup, 0, 6, kB + 1, [](MathPage& p) { return p.OpenOil(); }),

    // Flow, one row per line.
    Group(ids::kFlowGroup, kC),
    Channel(ids::kFlowChannel, kFlowChannel, 4, kC),
    {.id = ids::kFlowSignalUnit, .kind = ControlKind::Combo, .row = 4, .column = kC + 2},
    Channel(ids::kTemperatureChannel, kTemperatureChannel, 5, kC),
    {.id = ids::kTemperatureUnit, .kind = ControlKind::Combo, .row = 5, .column = kC + 2},
    Channel(ids::kPressureChannel, kPressureChannel, 6, kC),
    Beside(ids::kPressureUnit, kPressureUnit, 6, kC + 2),
    Number(ids::kFlowScale, kFlowScale, 0, 500000, 7, kC),
    Beside(ids::kFlowUnit, kFlowUnit, 7, kC + 2, DeriveUnit),
    Number(ids::kCommonFlow, kCommonFlow, 0, 500000, 8, kC),
    Number(ids::kK, kCorrectionK, 0, 100000, 9, kC),
    {.id = ids::kB,
     .kind = ControlKind::NumEdit,
     .row = 9,
     .column = kC + 2,
     .field = Ranged(kCorrectionB, -10000, 100000)},
    Number(ids::kPowerFailureFill, kPowerFailureFill, 0, 500, 10, kC),
    UnitText(ids::kPowerFailureFill, 10, kC + 2),
    Number(ids::kSmallFlowFill, kSmallFlowFill, 0, 500, 11, kC),
    UnitText(ids::kSmallFlowFill, 11, kC + 2),
    Number(ids::kOverRangeFill, kOverRangeFill, 0, 500, 12, kC),
    UnitText(ids::kOverRangeFill, 12, kC + 2),
    Number(ids::kSteamStop, kSteamStop, 0, 999.99, 13, kC),
    UnitText(ids::kSteamStop, 13, kC + 2),
};

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The control a row's visibility follows: a unit text follows its edit.
int Owner(int id) { return id >= text::kUnitText && id < text::kOwnText ? id - text::kUnitText : id; }

std::vector<std::string> Items(std::span<const std::string_view> list) { return {list.begin(), list.end()}; }

// Fills in the number by text replacement, so a format from the text table is never handed to
// printf. With 7, "Channel V%03d" becomes "Channel V007"; a text without the mark comes back
// unchanged, and a number above 999 simply takes more digits.
std::string SlotText(std::string_view format, int number) {
    std::string text(format);
    char digits[12];  // any int
    std::snprintf(digits, sizeof digits, "%03d", number);
    if (const auto at = text.find("%03d"); at != std::string::npos) text.replace(at, 4, digits);
    return text;
}

}  // namespace

// Static, because the constructor needs the rows for its base class before the page itself exists.
std::vector<Row> MathPage::RowsOf() { return {std::begin(kRows), std::end(kRows)}; }

// The model must have a row for the math page, as the result of the lookup is dereferenced at
// once. The base is built first, so its arguments come from the parameters and not from image_.
MathPage::MathPage(const ImageView& image, const cfg::TextTable& texts)
    : TableLogic(RowsOf(), texts, image.model().input.form(texts.language)),
      image_(image),
      row_(*RowOfPage(image.model(), kMathPage)) {}

// A page has a single record, the current slot, so the number is ignored. With no slot held the
// span is empty, and callers that read codes from the block must check Held() first, as
// CurrentLayout and Show do.
std::span<std::uint8_t> MathPage::Record(int /*record*/) const {
    return Held() ? image_.Slot(row_, current_) : std::span<std::uint8_t>{};
}

// Edits go directly into the image's slot, so all that is left to do is to mark that slot.
void MathPage::Changed(int /*record*/) { image_.Mark(row_, current_); }

Layout MathPage::CurrentLayout() const {
    // Default codes mean function 0, which leaves just the head visible.
    if (!Held()) return LayoutOf({});
    const MathBlockView b(Block());
    return LayoutOf({.function = b.Function(),
                     .model = b.Model(),
                     .device = b.DeviceType(),
                     .variant = b.Code(kVariant),
                     .medium = b.Medium(),
                     .tubeMaterial = b.Code(kTubeMaterial),
                     .throttleMaterial = b.Code(kThrottleMaterial),
                     .calculation = b.Code(kCalculation)});
}

// The common gate of Edit, Select and Press. It reads the codes anew on each call, so a change of
// model or device counts from the very next input. Unit texts are not in the shown list and
// therefore take nothing.
bool MathPage::Takes(int id) const {
    if (!Held()) return false;
    const Layout layout = CurrentLayout();
    return Contains(layout.shown, id) && !Contains(layout.disabled, id);
}

cfg::PageView MathPage::View() const {
    cfg::PageView view = TableLogic::View();
    const Layout layout = CurrentLayout();
    for (auto& [id, control] : view) {
        control.visible = Contains(layout.shown, Owner(id));
        // Only narrows what the base class decided: a control it disabled stays disabled. Held()
        // is needed besides the layout, because the default layout leaves the channel box, the
        // step buttons and the function enabled.
        control.enabled = control.enabled && Held() && !Contains(layout.disabled, Owner(id));
    }
    return view;
}

cfg::Outcome MathPage::Edit(int id, std::string_view text) {
    // Input to a control that takes nothing is dropped with an empty outcome, so the user sees no
    // message.
    if (!Takes(id)) return {};
    if (id != ids::kScaleLow) return TableLogic::Edit(id, text);
    // The high end keeps its number under the decimals the low end brings.
    const std::string high = TableLogic::View()[ids::kScaleHigh].text;
    // The high end's text has to be taken before this call; read afterwards, it would already be
    // shown under the new decimals.
    const cfg::Outcome low = TableLogic::Edit(id, text);
    // A message means the low end was not simply accepted, so the high end is left alone and the
    // caller gets the message.
    if (!low.message.empty()) return low;
    return TableLogic::Edit(ids::kScaleHigh, high);
}

cfg::Outcome MathPage::Select(int id, int index) { return Takes(id) ? TableLogic::Select(id, index) : cfg::Outcome{}; }

cfg::Outcome MathPage::Press(int id) { return Takes(id) ? TableLogic::Press(id) : cfg::Outcome{}; }

// One choice per image entry, in entry order, so position i in the box stands for entry i.
cfg::Options MathPage::InputChannels() const {
    cfg::Options options;
    for (int i = 0; i < image_.IndexCount(); ++i) options.items.push_back(ChannelText(image_.Entry(i).number.get()));
    return options;
}

// Fills in what the constant table cannot hold: the slot list, the lists without a field and the
// texts that change with the model.
void MathPage::Show(cfg::PageView& view) const {
    auto& slots = view[ids::kChannel];
    // Slots are numbered from 1 for the user but from 0 in current_, so slot 0 selects the first
    // item, number 001.
    for (int n = 1; n <= SlotCount(); ++n) slots.items.push_back(SlotText(Texts().Text(text::kChannelFormat), n));
    slots.selection = Held() ? current_ : -1;
    // Without a slot the block is empty, and the codes below could not be read from it.
    if (!Held()) return;

    const MathBlockView b(Block());
    // The lists that store nothing: one item, or the flow signal's unit.
    const auto single = [&view](int id, std::vector<std::string> items) {
        // The selection has to be set first, since the next line moves the items away.
        view[id].selection = items.empty() ? -1 : 0;
        view[id].items = std::move(items);
    };
    single(ids::kVortexType, Items(Texts().List(list::kVortexTypes)));
    single(ids::kSyphonType, Items(Texts().List(list::kSyphonTypes)));
    single(ids::kTemperatureUnit, Items(kTemperatureUnitNames));
    // The unit follows from the device and is not stored: Hz for vortex, m3/h for linear, kPa for
    // the others. A mass device leaves the list empty, which gives selection -1, and the layout
    // hides the box.
    const int device = b.DeviceType();
    std::vector<std::string> signalUnit;
    if (device == kVortex) {
        signalUnit = {"Hz"};
    } else if (device == kLinear) {
        signalUnit = {"m3/h"};
    } else if (device != kMass) {
        signalUnit = {"kPa"};
    }
    single(ids::kFlowSignalUnit, std::move(signalUnit));

    // The operand group is named by the model, its labels by the operation.
    const int model = b.Model();
    // Relies on the four operand models having consecutive codes, 3 to 6. The code is also the
    // index into the model list, so multiply, code 5, names the group with item 5. Sum and average
    // share the from and to labels.
    if (model >= kSum && model <= kAverage) {
        view[ids::kOperandGroup].text = std::string(Texts().List(list::kModels)[static_cast<std::size_t>(model)]);
        const bool difference = model == kDifference, multiply = model == kMultiply;
        view[ids::kFirstLabel].text = Texts().Text(difference ? text::kMinuend
                                                   : multiply ? text::kFactor1
                                                              : text::kFrom);
        view[ids::kSecondLabel].text = Texts().Text(difference ? text::kMinus : multiply ? text::kFactor2 : text::kTo);
    }
}

// Calls no Mark itself. DeriveUnit therefore writes through it inside EditRecord.
std::span<std::uint8_t> MathPage::MutableBlock() { return Record(0); }

// An index out of range is ignored and the current slot stays. Step relies on this: going back
// from slot 0 asks for -1 and changes nothing, so the buttons stop at both ends and do not wrap.
cfg::Outcome MathPage::SelectSlot(int index) {
    if (index >= 0 && index < SlotCount()) current_ = index;
    return {};
}

cfg::Outcome MathPage::Step(int by) { return SelectSlot(current_ + by); }

// A dialog writes its copy back to the slot on OK without passing through Changed, so the slot is
// marked here, before the dialog runs and whatever its result. The dialog object ends with this
// call, so the runner must not keep a reference to it.
cfg::Outcome MathPage::Run(MathDialog dialog) {
    image_.Mark(row_, current_);
    if (runner_) runner_(dialog);
    return {};
}

// The dialog gets the slot's own bytes as its target, so the current slot must not change while it
// is open. The same holds for the gas and oil dialogs.
cfg::Outcome MathPage::OpenSection(SectionKind kind) {
    return Run(SectionDialog::Make(Record(0), kind, Texts(), Form()));
}
cfg::Outcome MathPage::OpenGas() { return Run(GasDialog::Make(Record(0), Texts(), Form())); }
cfg::Outcome MathPage::OpenOil() { return Run(OilDialog::Make(Record(0), Texts(), Form())); }

}  // namespace k04::math
