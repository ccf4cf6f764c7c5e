#pragma once
// Control numbers of the math page and its three dialogs, and the ids of their
// texts in the family's text tables. A control's label is kLabel + its number,
// the unit text to its right kUnitText + its number, a button's or a group's
// own text kOwnText + its number (the templates reuse numbers of the input
// page and of one another).
namespace k04::math {

namespace text {
inline constexpr int kLabel = 30000;
inline constexpr int kUnitText = 40000;
inline constexpr int kOwnText = 50000;
inline constexpr int kChannelFormat = 34001;  // "Channel V%03d"
// The operand labels by model.
inline constexpr int kFrom = 34002, kTo = 34003, kMinuend = 34004, kMinus = 34005, kFactor1 = 34006, kFactor2 = 34007;
// The dialogs.
inline constexpr int kSectionCaption = 36000, kPressureNode = 36001, kFrequencyNode = 36002, kCValue = 36003,
                     kEValue = 36004, kKValue = 36005, kIndex = 36006, kRowNumber = 36010;  // + row 1 .. 10
inline constexpr int kGasCaption = 37000, kGasSum = 37001, kGasSumLow = 37002, kGasSumHigh = 37003,
                     kGasLabel = 37010;  // + component
inline constexpr int kOilCaption = 38000, kOilTemperature = 38001, kOilDensity = 38002, kOilHeat = 38003;
}  // namespace text

namespace ids {
// Head.
inline constexpr int kChannel = 5032, kLast = 5055, kNext = 5054, kFunction = 5033, kTag = 5063, kUnit = 5064,
                     kScaleLow = 5047, kScaleHigh = 5048, kModel = 5034;
// Device group and its sub-groups.
inline constexpr int kDeviceGroup = 5145, kDeviceType = 5045, kSubType = 5046, kSqrt = 5053, kTube = 5056,
                     kTubeCoefficient = 5058, kThrottle = 5057, kThrottleCoefficient = 5059, kD20 = 5060,
                     kSmallD20 = 5061, kCSetup = 5162, kESetup = 5164;
inline constexpr int kDiffPSqrt = 5062, kDiffPModel = 5065, kDiffPKSetup = 5166, kDesignT = 5066, kDesignP = 5067;
inline constexpr int kVortexType = 5068, kKUnit = 5069, kVortexKSetup = 5168;
inline constexpr int kLinearType = 5070;
inline constexpr int kSyphonType = 5071, kSyphonSqrt = 5072, kK1 = 5073;
inline constexpr int kMassSqrt = 5074;
// Medium group and its sub-groups.
inline constexpr int kMediumGroup = 5176, kMedium = 5075, kLocalPressure = 5078, kCompensation = 5076, kHumidity = 5077;
inline constexpr int kDensity = 5079, kSpecificHeat = 5080;
inline constexpr int kGas = 5081, kGasHumidity = 5082, kGasTn = 5083;
inline constexpr int kGeneralHumidity = 5085, kGeneralTn = 5086, kNormalDensity = 5087, kCompressibility = 5088;
inline constexpr int kMixedHumidity = 5089, kMixedTn = 5090, kGasSetup = 5191;
inline constexpr int kOilSetup = 5195;
// Flow group, row by row.
inline constexpr int kFlowGroup = 5203, kFlowChannel = 5084, kFlowSignalUnit = 5091, kTemperatureChannel = 5092,
                     kTemperatureUnit = 5093, kPressureChannel = 5094, kPressureUnit = 5095, kFlowScale = 5096,
                     kFlowUnit = 5097, kCommonFlow = 5098, kK = 5099, kB = 5100, kPowerFailureFill = 5101,
                     kSmallFlowFill = 5102, kOverRangeFill = 5103, kSteamStop = 5104;
// Function groups.
inline constexpr int kWaterGroup = 5144, kHeatIn = 5041, kHeatOut = 5043, kWaterUnit = 5042, kCalculation = 5044,
                     kMakeUpWater = 5052;
inline constexpr int kSteamGroup = 5143, kFlowLoop = 5039, kSteamUnit = 5040;
inline constexpr int kOperandGroup = 5142, kFirstLabel = 5133, kFirstOperand = 5037, kSecondLabel = 5134,
                     kSecondOperand = 5038;
inline constexpr int kF0Group = 5127, kF0Channel = 5035, kInterval = 5049, kT0 = 5050, kZ = 5051,
                     kClearCondition = 5036;

// Dialogs.
inline constexpr int kSectionCount = 5203, kNodeHeader = 5204, kValueHeader = 5205;
constexpr int SectionRowLabel(int r) { return 5226 + r; }  // r = 0 .. 9
constexpr int SectionNode(int r) { return 5206 + 2 * r; }
constexpr int SectionValue(int r) { return 5207 + 2 * r; }
constexpr int GasEdit(int i) { return 5236 + i; }
inline constexpr int kGasSumEnglish = 5121, kGasSumChinese = 5268;
constexpr int OilTemperature(int r) { return 5237 + r; }
constexpr int OilDensity(int r) { return 5247 + r; }
constexpr int OilHeat(int r) { return 5257 + r; }
}  // namespace ids

}  // namespace k04::math
