// The math channels' texts of the English build.
#include "math_ids.h"
#include "math_options.h"

namespace k04::math {
namespace {

using namespace text;
// The same three bases as in the Chinese texts, so that a control's number leads to its label,
// unit or own caption in either language.
constexpr int L = kLabel, U = kUnitText, O = kOwnText;

// The ids match those of the Chinese table one for one; a text added to one language needs its
// partner in the other. Some short labels are clear only beside the Chinese: Last chnl is the
// previous channel, D20 the bore of the pipe and d20 that of the throttling device, Heat in and
// Heat out the supply and return water loops. Z is the compressibility factor at 5088 but a
// different quantity in the F0 group at 5051. Specific heat is in kJ on the page but in kcal in
// the oil table, where 0.5 kcal is about 2.09 kJ.
constexpr cfg::TextEntry kTexts[] = {
    {kChannelFormat, "Channel V%03d"},
    {L + 5032, "Virtual chnl:"},
    {O + 5055, "Last chnl"},
    {O + 5054, "Next chnl"},
    {L + 5033, "Function:"},
    {L + 5063, "Tag:"},
    {L + 5064, "Unit:"},
    {L + 5047, "Scale:"},
    {L + 5034, "Math model:"},
    {O + 5145, "Device"},
    {L + 5045, "Device type:"},
    {L + 5046, "Sub type:"},
    {L + 5053, "Sqrt:"},
    {L + 5056, "Tube:"},
    {U + 5058, "e-6mm/mm.°C"},
    {L + 5057, "Throttle:"},
    {U + 5059, "e-6mm/mm.°C"},
    {L + 5060, "D20:"},
    {U + 5060, "mm"},
    {L + 5061, "d20:"},
    {U + 5061, "mm"},
    {L + 5162, "C:"},
    {O + 5162, "C setup"},
    {L + 5164, "E:"},
    {O + 5164, "E setup"},
    {L + 5062, "Sqrt:"},
    {L + 5065, "Model:"},
    {O + 5166, "K setup"},
    {L + 5066, "Design T:"},
    {U + 5066, "°C"},
    {L + 5067, "Design P:"},
    {U + 5067, "MPa"},
    {L + 5068, "Sub type:"},
    {L + 5069, "K unit:"},
    {O + 5168, "K setup"},
    {L + 5070, "Sub type:"},
    {L + 5071, "Sub type:"},
    {L + 5072, "Sqrt:"},
    {L + 5073, "K1:"},
    {L + 5074, "Sqrt:"},
    {O + 5176, "Medium"},
    {L + 5075, "Med type:"},
    {L + 5078, "Local press:"},
    {U + 5078, "MPa"},
    {L + 5076, "Type:"},
    {L + 5077, "Humidity:"},
    {U + 5077, "%"},
    {L + 5079, "Density:"},
    {U + 5079, "kg/m3"},
    {L + 5080, "SHC:"},
    {U + 5080, "kJ/kg.°C"},
    {L + 5081, "Medium:"},
    {L + 5082, "Humidity:"},
    {U + 5082, "%"},
    {L + 5083, "Tn:"},
    {L + 5085, "Humidity:"},
    {U + 5085, "%"},
    {L + 5086, "Tn:"},
    {L + 5087, "ρn:"},
    {U + 5087, "kg/m3"},
    {L + 5088, "Z:"},
    {L + 5089, "Humidity:"},
    {U + 5089, "%"},
    {L + 5090, "Tn:"},
    {O + 5191, "Gas setup"},
    {O + 5195, "Oil setup"},
    {O + 5203, "Flow"},
    {L + 5084, "Flow chnl:"},
    {L + 5092, "Temp chnl:"},
    {L + 5094, "Press chnl:"},
    {L + 5096, "Flow scale:"},
    {L + 5098, "Flow com:"},
    {L + 5099, "kx+b:"},
    {L + 5101, "Shut fill:"},
    {U + 5101, "%"},
    {L + 5102, "Little fill:"},
    {U + 5102, "%"},
    {L + 5103, "Over fill:"},
    {U + 5103, "%"},
    {L + 5104, "Steam stop:"},
    {U + 5104, "°C"},
    {O + 5144, "Water-Heat"},
    {L + 5041, "Heat in:"},
    {L + 5043, "Heat out:"},
    {L + 5042, "Unit:"},
    {L + 5044, "Cal type:"},
    {L + 5052, "Water tmep:"},
    {O + 5143, "Steam-Heat"},
    {L + 5039, "Flow loop:"},
    {L + 5040, "Unit:"},
    {O + 5142, "Static"},
    {kFrom, "From:"},
    {kTo, "To:"},
    {kMinuend, "Minuend:"},
    {kMinus, "Minus:"},
    {kFactor1, "Multip1:"},
    {kFactor2, "Multip2:"},
    {O + 5127, "F0"},
    {L + 5035, "Temp chnl:"},
    {L + 5049, "Interval:"},
    {L + 5050, "T0:"},
    {L + 5051, "Z:"},
    {L + 5036, "Clear option:"},
    // The section dialog.
    {kSectionCaption, "Section"},
    {L + 5203, "Num:"},
    {kIndex, "Index"},
    {kPressureNode, "DiffP(kPa)"},
    {kFrequencyNode, "Fr(Hz)"},
    {kCValue, "C"},
    {kEValue, "E"},
    {kKValue, "K"},
    {kRowNumber + 1, "1"},
    {kRowNumber + 2, "2"},
    {kRowNumber + 3, "3"},
    {kRowNumber + 4, "4"},
    {kRowNumber + 5, "5"},
    {kRowNumber + 6, "6"},
    {kRowNumber + 7, "7"},
    {kRowNumber + 8, "8"},
    {kRowNumber + 9, "9"},
    {kRowNumber + 10, "10"},
    // The gas composition dialog.
    {kGasCaption, "Gas"},
    {kGasSum, "Sum %.3f %%"},
    {kGasSumLow, "Gas sum < 100%, please check parameters!"},
    {kGasSumHigh, "Gas sum > 100%, please check parameters!"},
    {kGasLabel + 0, "Air:"},
    {kGasLabel + 1, "N2:"},
    {kGasLabel + 2, "O2:"},
    {kGasLabel + 3, "He:"},
    {kGasLabel + 4, "H2:"},
    {kGasLabel + 5, "Ar:"},
    {kGasLabel + 6, "CO:"},
    {kGasLabel + 7, "CO2:"},
    {kGasLabel + 8, "H2S:"},
    {kGasLabel + 9, "NH3:"},
    {kGasLabel + 10, "CH4:"},
    {kGasLabel + 11, "C2H6:"},
    {kGasLabel + 12, "C3H8:"},
    {kGasLabel + 13, "C4H10:"},
    {kGasLabel + 14, "C2H4:"},
    {kGasLabel + 15, "C2H2:"},
    {kGasLabel + 16, "C3H6:"},
    {kGasLabel + 17, "C4H8:"},
    // The oil table dialog.
    {kOilCaption, "Oil"},
    {kOilTemperature, "Temperature(°C)"},
    {kOilDensity, "Density(kg/m3)"},
    {kOilHeat, "SHC(kcal/kg.°C)"},
};

constexpr std::string_view kFunctions[] = {"Disable", "Enable"};
// Eight models, 0 to 7, in the order of the Chinese names. An index chosen under one language has
// to mean the same under the other, so both lists change together.
constexpr std::string_view kModelNames[] = {"Flow compenstate", "Water-Heat", "Steam-Heat", "Sum",
                                            "Difference",       "Multiply",   "Average",    "F0"};
// The words differ from the Chinese more than the order does: Vortex (5) is the pulse output
// meter, Linear flowmeter (6) the current output meter, Syphon (7) the elbow meter and Mass
// flowmeter (8) the one without compensation.
constexpr std::string_view kDeviceNames[] = {"Orifice",          "Nozzle",          "Venturi tube",
                                             "V-Cone",           "DiffP flowmeter", "Vortex",
                                             "Linear flowmeter", "Syphon",          "Mass flowmeter"};
// Sub types of device 0; the next two lists serve devices 1 and 2 in the same way.
constexpr std::string_view kOrifices[] = {"Flange orifice", "Corner orifice", "D D/2 orifice"};
constexpr std::string_view kNozzles[] = {"ISA1932 nozzle", "L-radius nozzle", "Venturi nozzle"};
constexpr std::string_view kVenturis[] = {"Casting venturi", "Machine verturi", "Welding venturi"};
// Serves both root lists. For kSqrt the Chinese names say where the root is taken, so No stands
// for the transmitter and Yes for this instrument; for kMassSqrt it is a plain no or yes. A change
// of wording here reaches both.
constexpr std::string_view kNoYes[] = {"No", "Yes"};
constexpr std::string_view kDiffPModelNames[] = {"K", "Design"};
constexpr std::string_view kVortexNames[] = {"Vortex"};
// Pulses per cubic metre or per litre, so a K of 2 in the second unit equals 2000 in the first.
constexpr std::string_view kKUnitNames[] = {"1/m3", "1/L"};
constexpr std::string_view kLinearNames[] = {"4-20mA Vortex", "Electromagnetic", "Linear Vortex"};
constexpr std::string_view kSyphonNames[] = {"Comm syphon"};
// Eighteen entries, matched to the Chinese by position. The comma in 15#,A3# is part of one name,
// and UserDefine has to stay last, at index 17, to agree with the other language.
constexpr std::string_view kMaterialNames[] = {
    "15#,A3#", "A3F,B3#",   "10#",        "20#",     "45#",    "1Cr13",       "Cr17",  "12Cr1Mov",  "10CrMo910",
    "Cr6SiMo", "X20CrMoWV", "1Cr18Ni9Ti", "SC stee", "Copper", "Rose copper", "Brass", "Grey iron", "UserDefine"};
// Oil (8) is heat transfer oil, the medium of the oil table dialog, and Steam (1) is superheated
// steam, as opposed to the saturated steam at 0.
constexpr std::string_view kMediumNames[] = {"Sat steam",   "Steam",     "Water",          "Liquid", "Single gas",
                                             "General gas", "Mixed gas", "Artificial gas", "Oil",    "Natural gas"};
constexpr std::string_view kCompensationNames[] = {"T Compensation", "P Compensation"};
// The order follows the gas labels above, from Air at 0 to C4H8 at 17, so a gas has the same
// number in this list and in the composition dialog.
constexpr std::string_view kGasNames[] = {"Air", "N2",  "O2",   "He",   "H2",    "Ar",   "C0",   "CO2",  "H2S",
                                          "NH3", "CH4", "C2H6", "C3H8", "C4H10", "C2H4", "C2H2", "C3H6", "C4H8"};
constexpr std::string_view kCalculationNames[] = {"Enthalpy", "Heat"};
// The T0 of the first condition is the value labelled at 5050; DI 1 and DI 2 are digital inputs.
constexpr std::string_view kClearNames[] = {"Less than T0", "DI 1", "DI 2"};

using namespace list;
// Holds the same list ids as the Chinese table. kNoYes appears twice, which is fine because
// entries are told apart by id; names not defined above come from the included headers.
constexpr cfg::ListEntry kLists[] = {
    {kFunction, kFunctions},
    {kModels, kModelNames},
    {kDeviceTypes, kDeviceNames},
    {kOrificeTypes, kOrifices},
    {kNozzleTypes, kNozzles},
    {kVenturiTypes, kVenturis},
    {kSqrt, kNoYes},
    {kMassSqrt, kNoYes},
    {kDiffPModels, kDiffPModelNames},
    {kVortexTypes, kVortexNames},
    {kKUnits, kKUnitNames},
    {kLinearTypes, kLinearNames},
    {kSyphonTypes, kSyphonNames},
    {kMaterials, kMaterialNames},
    {kMedia, kMediumNames},
    {kCompensation, kCompensationNames},
    {kGases, kGasNames},
    {kNormalTemperatures, kNormalTemperatureNames},
    {kTemperatureUnits, kTemperatureUnitNames},
    {kPressureUnits, kPressureUnitNames},
    {kFlowUnits, kFlowUnitNames},
    {kHeatUnits, kHeatUnitNames},
    {kCalculations, kCalculationNames},
    {kClearConditions, kClearNames},
};

}  // namespace

// Returns a view of constants that live as long as the program, so callers need not copy them. The
// list function below works alike.
std::span<const cfg::TextEntry> EnglishMathTexts() { return kTexts; }
std::span<const cfg::ListEntry> EnglishMathLists() { return kLists; }

}  // namespace k04::math
