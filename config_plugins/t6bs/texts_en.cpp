// The English build's texts: the flow page's and the T6BS first screens, over
// the T-series table.
#include "pages.h"
#include "t6bs_texts.h"
#include "tseries_text_ids.h"
#include "tseries_texts.h"

namespace t6bs {
namespace {

using tseries::text::CaptionId;
using tseries::text::LabelId;
using tseries::text::ListId;

// The keys match the Chinese table's entry for entry, except that the alarm page's 5035 is given
// there and not here. Ids 1 to 3 are plain unit texts for temperature, pressure and density.
constexpr cfg::TextEntry kTexts[] = {
    {CaptionId(kFlowPage), "Flow"},
    {LabelId(kFlowPage, 1070), "LOOP"},
    {LabelId(kFlowPage, 1003), "Channel"},
    {LabelId(kFlowPage, 1004), "Flow Unit"},
    {LabelId(kFlowPage, 1071), "Flow Model"},
    {LabelId(kFlowPage, 1072), "Medium"},
    {LabelId(kFlowPage, 1075), "Sqrt"},
    {LabelId(kFlowPage, 1073), "Flow Meter"},
    {LabelId(kFlowPage, 5049), "K"},
    {LabelId(kFlowPage, 1076), "Tf"},
    {LabelId(kFlowPage, 1080), "Pf"},
    {LabelId(kFlowPage, 1083), "Td"},
    {LabelId(kFlowPage, 1084), "Pd"},
    {LabelId(kFlowPage, 1085), "Compress."},
    {LabelId(kFlowPage, 1086), "Tn"},
    {LabelId(kFlowPage, 1087), "pn"},
    {LabelId(kFlowPage, 1088), "atm"},
    {LabelId(kFlowPage, 1089), "Shut Fill"},
    {LabelId(kFlowPage, 1090), "Little Fill"},
    {LabelId(kFlowPage, 1092), "Over Scale"},
    {LabelId(kFlowPage, 1), "'C"},
    {LabelId(kFlowPage, 2), "MPa"},
    {LabelId(kFlowPage, 3), "kg/m3"},
};

// The T6BS instruments open on their flow screen first.
constexpr std::string_view kFirstViews[] = {"Flow", "All", "Bar", "Real Time", "History", "Function"};
// Position identifies a choice: "t/h" is the second entry here and in the Chinese list, and
// reordering one of them alone would make the same position mean different units in the two
// builds.
constexpr std::string_view kFlowUnits[] = {"kg/h", "t/h", "Nm3/h", "kNm3/h"};
constexpr std::string_view kFlowModels[] = {"Orifice", "Vortex Fr", "Vortex mA"};
constexpr std::string_view kMedia[] = {"Steam", "Water", "Gas"};
constexpr std::string_view kNoYes[] = {"No", "Yes"};
constexpr std::string_view kKUnits[] = {"P/m3", "P/L"};
// Shared by controls 1076 (Tf) and 1080 (Pf); give one of them its own array before changing its
// choices alone.
constexpr std::string_view kModes[] = {"None", "Input", "Set"};
constexpr std::string_view kStandardTemperatures[] = {"20'C", "0'C"};
// Used for control 5097 of the display page; the Chinese table of this family adds no such list.
constexpr std::string_view kScaleModes[] = {"percent", "value"};
// Lists are keyed like the labels, by page and control, so 1004 can have both a label and a list
// without a clash.
constexpr cfg::ListEntry kLists[] = {
    {ListId(tseries::kDisplayPage, 5092), kFirstViews},
    {ListId(tseries::kDisplayPage, 5097), kScaleModes},
    {ListId(kFlowPage, 1004), kFlowUnits},
    {ListId(kFlowPage, 1071), kFlowModels},
    {ListId(kFlowPage, 1072), kMedia},
    {ListId(kFlowPage, 1075), kNoYes},
    {ListId(kFlowPage, 1077), kKUnits},
    {ListId(kFlowPage, 1076), kModes},
    {ListId(kFlowPage, 1080), kModes},
    {ListId(kFlowPage, 1086), kStandardTemperatures},
};

// The language tag and the base table have to change together: an English table over the Chinese
// base would mix the languages.
constexpr cfg::TextTable kTable{cfg::PluginLanguage::kEnglish, kTexts, kLists, &tseries::kEnglishTexts};

}  // namespace

const cfg::TextTable& EnglishTexts() { return kTable; }

}  // namespace t6bs
