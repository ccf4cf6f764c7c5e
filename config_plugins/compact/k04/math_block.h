#pragma once
// The math channel block (824 bytes, type 18) field by field: where each field
// lies, how its number is coded, and the sub-block tables. Offsets count from
// the first byte of the block as the image holds it; a page or dialog edits the
// block through these fields only, so every byte the editors do not name
// travels as it was read.
//
// Codings: a scaled pair is a 32-bit value with a u8 decimal count elsewhere in
// its sub-block (number = value / 10^count, the count being the digits typed
// after the point, at most 3); a fixed-scale field is a u16 holding the number
// times 100 (percentages) or times 10 (make-up water temperature); T0 and Z of
// F0 are IEEE singles.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "field.h"
#include "math_options.h"

namespace k04::math {

inline constexpr std::size_t kBlockSize = 824;

// The codings, as fields.
constexpr cfg::Field ScaledPair(std::size_t at, std::size_t decimalsAt, bool isSigned = false) {
    return {.show = cfg::Show::Number,
            .type = isSigned ? cfg::Stored::S32 : cfg::Stored::U32,
            .offset = at,
            .decimalsAt = decimalsAt,
            .decimalsType = cfg::Stored::U8,
            .typed = cfg::TypedDecimals::kTyped};
}
// times 10^decimals into a u16; the typed decimals do not matter.
constexpr cfg::Field FixedScale(std::size_t at, int decimals) {
    return {.show = cfg::Show::Number, .type = cfg::Stored::U16, .offset = at, .decimals = decimals};
}
constexpr cfg::Field Float(std::size_t at) {
    return {.show = cfg::Show::Number, .type = cfg::Stored::F32, .offset = at, .decimals = 1};
}
constexpr cfg::Field Code(std::size_t at, cfg::Stored type, int optionsId = 0) {
    return {.show = cfg::Show::Option, .type = type, .offset = at, .optionsId = optionsId};
}
constexpr cfg::Field Utf8Text(std::size_t at) {
    return {.show = cfg::Show::Text, .type = cfg::Stored::Text, .offset = at, .bytes = 48, .columns = 24};
}

// Head.
inline constexpr cfg::Field kTag = Utf8Text(8);
inline constexpr cfg::Field kUnit = Utf8Text(56);
inline constexpr std::size_t kScaleDecimalsAt = 104;
inline constexpr cfg::Field kFunction = Code(106, cfg::Stored::U16, list::kFunction);
// The low end takes its decimals from what is typed and the high end keeps them.
inline constexpr cfg::Field kScaleLow = {.show = cfg::Show::Number,
                                         .type = cfg::Stored::S32,
                                         .offset = 108,
                                         .decimalsAt = kScaleDecimalsAt,
                                         .typed = cfg::TypedDecimals::kTyped};
inline constexpr cfg::Field kScaleHigh = {
    .show = cfg::Show::Number, .type = cfg::Stored::S32, .offset = 112, .decimalsAt = kScaleDecimalsAt};
inline constexpr cfg::Field kModel = Code(116, cfg::Stored::U16, list::kModels);

// DeviceSubBlock.
inline constexpr cfg::Field kDeviceType = Code(128, cfg::Stored::U8, list::kDeviceTypes);
inline constexpr cfg::Field kVariant = Code(129, cfg::Stored::U8);  // sub type, DiffP model or linear sub type
inline constexpr cfg::Field kTubeMaterial = Code(130, cfg::Stored::U8, list::kMaterials);
inline constexpr cfg::Field kThrottleMaterial = Code(131, cfg::Stored::U8, list::kMaterials);
inline constexpr cfg::Field kD20 = ScaledPair(132, 140);
inline constexpr cfg::Field kSmallD20 = ScaledPair(136, 141);
inline constexpr cfg::Field kSquareRoot = Code(143, cfg::Stored::U8, list::kSqrt);
inline constexpr cfg::Field kDesignTemperature = ScaledPair(144, 152, true);
inline constexpr cfg::Field kDesignPressure = ScaledPair(148, 153);
inline constexpr cfg::Field kKUnit = Code(155, cfg::Stored::U8, list::kKUnits);
inline constexpr cfg::Field kK1 = ScaledPair(196, 246);  // the K table's first value
inline constexpr cfg::Field kTubeCoefficient = ScaledPair(256, 264);
inline constexpr cfg::Field kThrottleCoefficient = ScaledPair(260, 265);

// A piecewise table of the device: a count and scaled-pair nodes and values.
struct SectionTable {
    std::size_t countAt;
    cfg::Stored countType;  // read by its low byte, written whole
    std::size_t nodesAt, valuesAt, nodeDecimalsAt, valueDecimalsAt;
    int rows;

    constexpr cfg::Field Node(int r) const { return ScaledPair(nodesAt + 4 * Index(r), nodeDecimalsAt + Index(r)); }
    constexpr cfg::Field Value(int r) const { return ScaledPair(valuesAt + 4 * Index(r), valueDecimalsAt + Index(r)); }

private:
    static constexpr std::size_t Index(int r) { return static_cast<std::size_t>(r); }
};
inline constexpr SectionTable kCTable{280, cfg::Stored::U32, 284, 304, 324, 329, 5};
inline constexpr SectionTable kETable{336, cfg::Stored::U32, 340, 380, 420, 430, 10};
inline constexpr SectionTable kKTable{154, cfg::Stored::U8, 156, 196, 236, 246, 10};

// MediumSubBlock.
inline constexpr cfg::Field kMedium = Code(448, cfg::Stored::U8, list::kMedia);
inline constexpr cfg::Field kGas = Code(449, cfg::Stored::U8, list::kGases);
inline constexpr cfg::Field kCompensation = Code(450, cfg::Stored::U8, list::kCompensation);
inline constexpr cfg::Field kNormalTemperature = Code(451, cfg::Stored::U8, list::kNormalTemperatures);
inline constexpr cfg::Field kLocalPressure = ScaledPair(452, 468);
inline constexpr cfg::Field kDensity = ScaledPair(456, 469);  // also ρn of a general gas
inline constexpr cfg::Field kCompressibility = ScaledPair(460, 470);
inline constexpr cfg::Field kSpecificHeat = ScaledPair(464, 471);
inline constexpr cfg::Field kHumidity = FixedScale(472, 2);

// GasOilSubBlock: both parts are always there.
inline constexpr int kGasCount = 18;
inline constexpr int kOilRows = 10;
constexpr cfg::Field GasFraction(int i) {
    return ScaledPair(504 + 4 * static_cast<std::size_t>(i), 484 + static_cast<std::size_t>(i));
}
constexpr cfg::Field OilTemperature(int r) {
    return ScaledPair(608 + 4 * static_cast<std::size_t>(r), 576 + static_cast<std::size_t>(r), true);
}
constexpr cfg::Field OilDensity(int r) {
    return ScaledPair(648 + 4 * static_cast<std::size_t>(r), 586 + static_cast<std::size_t>(r));
}
constexpr cfg::Field OilSpecificHeat(int r) {
    return ScaledPair(688 + 4 * static_cast<std::size_t>(r), 596 + static_cast<std::size_t>(r));
}

// FlowSubBlock.
inline constexpr cfg::Field kFlowChannel = Code(736, cfg::Stored::U16);
inline constexpr cfg::Field kTemperatureChannel = Code(738, cfg::Stored::U16);
inline constexpr cfg::Field kPressureChannel = Code(740, cfg::Stored::U16);
inline constexpr cfg::Field kFlowUnit = Code(742, cfg::Stored::U8, list::kFlowUnits);
inline constexpr cfg::Field kCorrectionK = ScaledPair(744, 756, true);
inline constexpr cfg::Field kCorrectionB = ScaledPair(748, 757, true);
inline constexpr cfg::Field kFlowScale = ScaledPair(752, 743);
inline constexpr cfg::Field kCommonFlow = ScaledPair(760, 758);
inline constexpr cfg::Field kSteamStop = ScaledPair(764, 759);
inline constexpr cfg::Field kPowerFailureFill = FixedScale(768, 2);
inline constexpr cfg::Field kSmallFlowFill = FixedScale(770, 2);
inline constexpr cfg::Field kOverRangeFill = FixedScale(772, 2);
inline constexpr cfg::Field kPressureUnit = Code(776, cfg::Stored::U8, list::kPressureUnits);

// HeatSubBlock.
inline constexpr cfg::Field kHeatChannel = Code(788, cfg::Stored::U8);  // supply, or the steam flow loop
inline constexpr cfg::Field kReturnChannel = Code(789, cfg::Stored::U8);
inline constexpr cfg::Field kHeatUnit = Code(790, cfg::Stored::U8, list::kHeatUnits);
inline constexpr cfg::Field kCalculation = Code(791, cfg::Stored::U8, list::kCalculations);
inline constexpr cfg::Field kMakeUpWater = FixedScale(794, 1);

// StatisticsSubBlock.
inline constexpr cfg::Field kFirstOperand = Code(804, cfg::Stored::U16);
inline constexpr cfg::Field kSecondOperand = Code(806, cfg::Stored::U16);
inline constexpr cfg::Field kT0 = Float(808);
inline constexpr cfg::Field kZ = Float(812);
inline constexpr cfg::Field kInterval = {.show = cfg::Show::Number, .type = cfg::Stored::U32, .offset = 816};
inline constexpr cfg::Field kClearCondition = Code(820, cfg::Stored::U16, list::kClearConditions);
inline constexpr cfg::Field kF0Channel = Code(822, cfg::Stored::U16);

// Typed reading of one block.
class MathBlockView {
public:
    explicit MathBlockView(std::span<const std::uint8_t> block) : block_(block) {}

    int Code(const cfg::Field& field) const { return static_cast<int>(cfg::ReadInteger(block_, field)); }
    // A number as the page shows it: scaled pairs by their decimals (0 .. 3),
    // fixed-scale fields by their scale, floats as they are.
    double Number(const cfg::Field& field) const;
    std::string Text(const cfg::Field& field) const;

    int Function() const { return Code(kFunction); }
    int Model() const { return Code(kModel); }
    int DeviceType() const { return Code(kDeviceType); }
    int Medium() const { return Code(kMedium); }
    // The count of a section table: its low byte.
    int SectionCount(const SectionTable& table) const { return block_[table.countAt]; }

private:
    std::span<const std::uint8_t> block_;
};

// The unit text a function class gives its channel (flow and heat models),
// or nothing where the user types it.
std::string_view DerivedUnit(std::span<const std::uint8_t> block);
// Writes that unit into the head's unit field; true when the field changed.
bool WriteDerivedUnit(std::span<std::uint8_t> block);

}  // namespace k04::math
