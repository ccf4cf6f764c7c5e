// The English build's texts.
#include "math_options.h"
#include "record_options.h"
#include "text_ids.h"
#include "texts.h"

namespace k04 {
namespace {

using namespace text;
// The record page's keys start 20000 higher, so that both pages can use one table although their
// control numbers overlap: 5125 is "k:" on the input page and 25125 is "Directory:" on the record
// page.
constexpr int R = kRecordLabel;

// Keys match those of the Chinese table one for one; add or remove an entry in both.
constexpr cfg::TextEntry kTexts[] = {
    {kCaptionInput, "InputCfg"},
    {kCaptionMath, "MathCfg"},
    {kCaptionRecord, "RecordCfg"},
    {5032, "Channel:"},
    {5055, "Last Chnl"},
    {5054, "Next Chnl"},
    {5063, "Tag:"},
    {5057, "Copy to ..."},
    {5067, "Select"},
    {5068, "Reverse"},
    {5069, "OK"},
    {5070, "Cancel"},
    {5060, "Type:"},
    {5061, "Signal:"},
    {5064, "Unit:"},
    {5004, "Dec point:"},
    {5045, "Sig Range:"},
    {5047, "Scale:"},
    {5049, "Adjust kx+b:"},
    {5062, "Burnout:"},
    {5051, "Sqrt:"},
    {kSqrtBox, ""},
    {5052, "Fliter:"},
    {kFilterUnit, "Sec"},
    {5053, "Cut:"},
    {kCutUnit, "%"},
    {5065, "Vacuum Type:"},
    {5124, "C:"},
    {5125, "k:"},
    {5071, "p = 10 ^ [(U-C) / k]"},
    {kChannelHeading, "Channel"},
    {R + 5123, "Data type:"},
    {R + 5124, "Interval:"},
    {R + 5125, "Directory:"},
    {R + 5126, "Backup:"},
    {R + 5127, "Overwrite:"},
    {R + 5128, "Trigger type:"},
    {R + 5129, "Tag:"},
    {R + 5130, "Enable:"},
    {R + 5131, "Name:"},
    {R + 5132, "Content 1:"},
    {R + 5133, "Content 2:"},
    {R + 5134, "Content 3:"},
    {R + 5135, "Content 4:"},
    {R + 5136, "Content 5:"},
    {R + 5137, "Content 6:"},
    {R + 5138, "Content 7:"},
    {R + 5139, "Content 8:"},
    {R + 5140, "Content 9:"},
    {R + 5141, "Content 10:"},
};

// Indexed by channel type, 0 for "Current" to 8 for "DI", in the same order as the Chinese names.
constexpr std::string_view kChannelTypeNames[] = {"Current", "Voltage", "RES", "TC", "RTD",
                                                  "Virtual", "Freq",    "Com", "DI"};
// The position of a name in this list and the next is its option number, so both builds must list
// the options in the same order.
constexpr std::string_view kBurnoutNames[] = {"Tag", "Minimum", "Maximum", "Hold"};
constexpr std::string_view kVacuumNames[] = {"None", "Linear Vacuum", "Segment Vacuum"};
// Ties each option list's key to its names. The last four use the shared names of the record page,
// so a change to those shows in both languages.
constexpr cfg::ListEntry kLists[] = {
    {kChannelTypes, kChannelTypeNames}, {kBurnout, kBurnoutNames}, {kVacuum, kVacuumNames},
    {kDataTypes, kDataTypeNames},       {kBackups, kBackupNames},  {kNoYes, kNoYesNames},
    {kTriggers, kTriggerNames}};

}  // namespace

// Joins the input and record texts with the math page's on the first call and returns the same
// table from then on. Both objects are static because the reference handed out must outlast the
// call; the joined vectors come first since the table is built from them.
const cfg::TextTable& EnglishTexts() {
    static const JoinedTexts joined({kTexts, math::EnglishMathTexts()}, {kLists, math::EnglishMathLists()});
    static const cfg::TextTable table{cfg::PluginLanguage::kEnglish, joined.texts, joined.lists};
    return table;
}

}  // namespace k04
