// The Chinese build's texts: the K55 pages' own and those they word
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
// Short name for the page part of the ids below, since the virtual page has the most entries in
// both tables.
constexpr int V = kVirtualPage;

// The page belongs to each key because control ids repeat between pages: 5094 is the cold junction
// label on the system page and the group cycle label on the display page, and 5114 is the channel
// label on the print page but the index label here under V. An id without its page would mix these
// up.
constexpr cfg::TextEntry kTexts[] = {
    {kHours, "小时"},
    {LabelId(kSystemPage, 5094), "冷端补偿:"},
    {LabelId(kSystemPage, 5154), "记录间隔:"},
    {LabelId(kDisplayPage, 5092), "首画面:"},
    {LabelId(kDisplayPage, 5093), "棒图方向:"},
    {LabelId(kDisplayPage, 5091), "曲线方向:"},
    {LabelId(kDisplayPage, 5094), "组循环:"},
    {LabelId(kDisplayPage, 5032), "通道:"},
    {LabelId(kDisplayPage, 5033), "曲线标尺:"},
    {LabelId(kInputPage, 5050), "b:"},
    {LabelId(kInputPage, 5059), "频率:"},
    {MessageId(kInputPage, 0), "请按 d.dE±d 的格式输入真空量程，例如 2.5E-3。"},
    {LabelId(kPrintPage, 5109), "开始时间"},
    {LabelId(kPrintPage, 5121), "结束时间"},
    {LabelId(kPrintPage, 5111), "结束时间"},
    {LabelId(kPrintPage, 5113), "打印方式"},
    {LabelId(kPrintPage, 5114), "打印通道"},
    {LabelId(kPrintPage, 5115), "打印间隔"},
    {MessageId(kPrintPage, 0), "请按 YYYY-MM-DD HH:MM:SS 的格式输入 1970 年以后的日期和时间。"},
    {CaptionId(V), "虚拟通道"},
    {LabelId(V, 5114), "序号"},
    {LabelId(V, 5115), "类型"},
    {LabelId(V, 5116), "公式"},
    {LabelId(V, 5120), "("},
    {LabelId(V, 5121), "+...+"},
    {LabelId(V, 5122), ") / n ="},
    {LabelId(V, 5123), "-"},
    {LabelId(V, 5124), "="},
    {LabelId(V, 5125), "*"},
    {LabelId(V, 5128), "\u0394t"},
    {LabelId(V, 5131), "秒 * Σ10"},
    {LabelId(V, 5130), "("},
    {LabelId(V, 5132), "T"},
    {LabelId(V, 5133), "- T0"},
    {LabelId(V, 5135), ")"},
    {LabelId(V, 5136),
     "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
     "\u2500\u2500\u2500\u2500\u2500\u2500"},
    {LabelId(V, 5137), "Z"},
    {LabelId(V, 5139), "= F0"},
    {LabelId(V, 5140), "清零条件"},
};

constexpr std::string_view kFirstViews[] = {"总貌", "棒图", "趋势", "功能"};
constexpr std::string_view kScales[] = {"百分比", "工程量"};
constexpr std::string_view kAlarmTypes[] = {"关", "上限", "下限"};
constexpr std::string_view kPrintModes[] = {"列表", "曲线"};
constexpr std::string_view kByteOrders[] = {"不交换", "交换"};
// The order must follow enum Function in virtual_page.cpp: the record keeps the position, not the
// word. 求和 is 1 and F0 is 5, and that number also decides which formula controls show.
constexpr std::string_view kFunctions[] = {"无", "求和", "求差", "求积", "平均", "F0"};
// With one condition to offer, index 0 is the only choice.
constexpr std::string_view kClearConditions[] = {"小于T0"};
// Pages name their lists by these same ids: the virtual page's rows ask for ListId of 5115 and
// 5141, so an id changed here must change there too.
constexpr cfg::ListEntry kLists[] = {
    {ListId(kDisplayPage, 5092), kFirstViews}, {ListId(kDisplayPage, 5033), kScales},
    {ListId(kAlarmPage, 5036), kAlarmTypes},   {ListId(kPrintPage, 5113), kPrintModes},
    {ListId(kCommPage, 5108), kByteOrders},    {ListId(V, 5115), kFunctions},
    {ListId(V, 5141), kClearConditions},
};

// The last member links the shared Chinese table, so only texts that are new or worded differently
// belong in kTexts.
constexpr cfg::TextTable kTable{cfg::PluginLanguage::kChinese, kTexts, kLists, &tseries::kChineseTexts};

}  // namespace

// Hands out a reference to a static table; the caller neither owns nor frees it.
const cfg::TextTable& ChineseTexts() { return kTable; }

}  // namespace k55
