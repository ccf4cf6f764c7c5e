// The English build's texts: the K55 pages' own and those they word
// differently, over the T-series table.
#include "k55_texts.h"
#include "pages.h"
#include "text_ids.h"
#include "tseries_texts.h"

namespace k55 {
namespace {

using namespace text;
using tseries::kAlarmPage, tseries::kCommPage, tseries::kDisplayPage, tseries::kInputPage, tseries::kPrintPage,
    tseries::kSystemPage;
// Same shorthand as in the Chinese build, which keeps the two tables comparable entry by entry.
constexpr int V = kVirtualPage;

// Holds the same ids as the Chinese kTexts; an entry added to one build needs its counterpart in
// the other. The page is part of each key because control ids repeat: 5115 is the interval label
// on the print page and the type label on the virtual page, and 5121 is an end time there but the
// "+...+" of a formula here.
constexpr cfg::TextEntry kTexts[] = {
    {kHours, "Hour"},
    {LabelId(kSystemPage, 5094), "Cold Adjust:"},
    {LabelId(kSystemPage, 5154), "Interval:"},
    {LabelId(kDisplayPage, 5092), "FirstView:"},
    {LabelId(kDisplayPage, 5093), "Bar Direct:"},
    {LabelId(kDisplayPage, 5091), "Curve Direct:"},
    {LabelId(kDisplayPage, 5094), "Group Circle:"},
    {LabelId(kDisplayPage, 5032), "Channel:"},
    {LabelId(kDisplayPage, 5033), "CurveRule:"},
    {LabelId(kInputPage, 5050), "b:"},
    {LabelId(kInputPage, 5059), "Freq:"},
    {MessageId(kInputPage, 0), "Please enter a vacuum range as d.dE\u00b1d, such as 2.5E-3."},
    {LabelId(kPrintPage, 5109), "StartTime"},
    {LabelId(kPrintPage, 5121), "EndTime"},
    {LabelId(kPrintPage, 5111), "EndTime"},
    {LabelId(kPrintPage, 5113), "Print Mode"},
    {LabelId(kPrintPage, 5114), "Print Chnl"},
    {LabelId(kPrintPage, 5115), "Interval"},
    {MessageId(kPrintPage, 0), "Please enter a date and time from 1970 on as YYYY-MM-DD HH:MM:SS."},
    {CaptionId(V), "Virtual"},
    {LabelId(V, 5114), "Index"},
    {LabelId(V, 5115), "Type"},
    {LabelId(V, 5116), "Formula"},
    {LabelId(V, 5120), "("},
    {LabelId(V, 5121), "+...+"},
    {LabelId(V, 5122), ") / n ="},
    {LabelId(V, 5123), "-"},
    {LabelId(V, 5124), "="},
    {LabelId(V, 5125), "*"},
    {LabelId(V, 5128), "\u0394t"},
    {LabelId(V, 5131), "sec * \u03a310"},
    {LabelId(V, 5130), "("},
    {LabelId(V, 5132), "T"},
    {LabelId(V, 5133), "- T0"},
    {LabelId(V, 5135), ")"},
    {LabelId(V, 5136),
     "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
     "\u2500\u2500\u2500\u2500\u2500\u2500"},
    {LabelId(V, 5137), "Z"},
    {LabelId(V, 5139), "= F0"},
    {LabelId(V, 5140), "Clear Cond"},
};

constexpr std::string_view kFirstViews[] = {"ViewAll", "ViewBar", "Trend", "Function"};
constexpr std::string_view kScales[] = {"Percent", "Project"};
constexpr std::string_view kAlarmTypes[] = {"OFF", "H", "L"};
constexpr std::string_view kPrintModes[] = {"List", "Curve"};
constexpr std::string_view kByteOrders[] = {"No Swap", "Swap"};
// Positions, not words, reach the record, so this order has to match both enum Function in
// virtual_page.cpp and the Chinese list. "Diff" is 2 and "Avg" is 4; swapping two words would
// leave a stored configuration computing something other than what the page says.
constexpr std::string_view kFunctions[] = {"None", "Sum", "Diff", "Multy", "Avg", "F0"};
constexpr std::string_view kClearConditions[] = {"Less than T0"};
// Ties each list to the control that offers it. Both builds list the same seven ids, with as many
// items in each list, so a position chosen under one language means the same under the other.
constexpr cfg::ListEntry kLists[] = {
    {ListId(kDisplayPage, 5092), kFirstViews}, {ListId(kDisplayPage, 5033), kScales},
    {ListId(kAlarmPage, 5036), kAlarmTypes},   {ListId(kPrintPage, 5113), kPrintModes},
    {ListId(kCommPage, 5108), kByteOrders},    {ListId(V, 5115), kFunctions},
    {ListId(V, 5141), kClearConditions},
};

// The language tag and the linked shared table have to agree, English with English here, since ids
// not in kTexts are left to the shared table.
constexpr cfg::TextTable kTable{cfg::PluginLanguage::kEnglish, kTexts, kLists, &tseries::kEnglishTexts};

}  // namespace

// The table is static, so the reference stays valid as long as the plug-in is loaded.
const cfg::TextTable& EnglishTexts() { return kTable; }

}  // namespace k55
