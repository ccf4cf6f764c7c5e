// The English texts of the flow page and its device dialogs.
#include "flow_texts.h"
#include "tseries_texts.h"

namespace t3hs {
namespace {

using tseries::text::CaptionId;
using namespace text;

constexpr int P = kFlowPage, O = kOrificeDialog, F = kVortexFrDialog, M = kVortexMaDialog;

// These are the same ids as in the Chinese table, so a label added to one language needs its twin
// in the other. The VortexmA dialog has texts of its own for 1016 and 1004, since those rows show
// a volume there and a differential pressure in the orifice dialog.
constexpr cfg::TextEntry kTexts[] = {
    {CaptionId(P), "Flow"},
    {LabelId(P, 5109), "LOOP"},
    {LabelId(P, 5055), "Prev"},
    {LabelId(P, 5054), "Next"},
    {LabelId(P, 5032), "Channel"},
    {LabelId(P, 5057), "Copy"},
    {LabelId(P, 5058), "Paste"},
    {LabelId(P, 5033), "Device"},
    {LabelId(P, 5034), "Media"},
    {LabelId(P, 5112), "Setting"},
    {LabelId(P, 5110), "Multiple"},
    {LabelId(P, 5111), "Local P"},
    {LabelId(P, 1), "MPa"},
    {LabelId(P, 5035), "Little Fill"},
    {LabelId(P, 5037), "Over Scale"},
    {LabelId(P, 5038), "Shut Fill"},
    {kMediumQuestion, "A new medium sets the device's settings of this loop to their defaults. Go on?"},
    {CaptionId(O), "Setting-Orifice"},
    {CaptionId(F), "Setting-VortexFr"},
    {CaptionId(M), "Setting-VortexmA"},
    {LabelId(O, 1015), "Cut"},
    {LabelId(O, 1003), "Sqrt"},
    {LabelId(O, 1016), "Diff P"},
    {LabelId(O, 1004), "Diff P Unit"},
    {LabelId(O, 1005), "Flow Unit"},
    {LabelId(O, 1006), "T"},
    {LabelId(O, 1007), "P"},
    {LabelId(O, 1019), "Design T"},
    {LabelId(O, 1), "'C"},
    {LabelId(O, 1122), "Design P"},
    {LabelId(O, 1123), "MPa"},
    {LabelId(O, 1121), "Compress."},
    {LabelId(F, 1015), "Cut"},
    {LabelId(F, 1), "Hz"},
    {LabelId(F, 1017), "K-factor"},
    {LabelId(F, 1012), "K Unit"},
    {LabelId(M, 1016), "Volume"},
    {LabelId(M, 1004), "Volume unit"},
    {kSixCharacters, "Please input no more than 6 chars!"},
    {kNoNumber, "Please input a number the instrument can hold!"},
    {kRangeDecimals, "The other end of the range cannot keep its value with these decimals."},
};

// After None the devices stand in the order of their dialog kinds: Orifice, VortexFr, VortexmA, as
// kOrificeDialog, + 1 and + 2.
constexpr std::string_view kDevices[] = {"None", "Orifice", "VortexFr", "VortexmA"};
constexpr std::string_view kMedia[] = {"None", "Steam", "Water", "Gas"};
constexpr std::string_view kSources[] = {"None", "Input", "Set"};
constexpr std::string_view kWater[] = {"0.6 MPa", "1.6 MPa"};
// Unlike kSources, the middle choice is a table and not an input, so the two lists cannot be
// merged although both have three entries.
constexpr std::string_view kCompressibility[] = {"None", "Table", "Set"};
constexpr std::string_view kGases[] = {"Air", "N2", "O2"};
constexpr std::string_view kNoYes[] = {"No", "Yes"};
constexpr std::string_view kKUnits[] = {"Times/m3", "Times/L"};
constexpr std::string_view kPressureUnit[] = {"KPa"};
// Kept in step with the Chinese list by unit code: code 3 is the temperature unit in both, written
// 'C here as in the design temperature's label.
constexpr std::string_view kUnitNames[] = {"KPa", "Times/L", "Times/m3", "'C",    "MPa",
                                           "t/h", "kg/h",    "m3/h",     "Nm3/h", "kNm3/h"};
constexpr cfg::ListEntry kLists[] = {
    {ListId(P, 5033), kDevices}, {ListId(P, 5034), kMedia},           {ListId(O, 1006), kSources},
    {kWaterPressures, kWater},   {ListId(O, 1010), kCompressibility}, {ListId(O, 1011), kGases},
    {ListId(O, 1003), kNoYes},   {ListId(F, 1012), kKUnits},          {ListId(O, 1004), kPressureUnit},
    {kUnits, kUnitNames},
};

}  // namespace

// The arrays above sit in an unnamed namespace, so both languages can use the same names for them
// in one program; this table alone is seen outside.
constexpr cfg::TextTable kFlowEnglishTexts{cfg::PluginLanguage::kEnglish, kTexts, kLists, &tseries::kEnglishTexts};

}  // namespace t3hs
