// The Chinese build's texts: the flow page's and the T6BS first screens, over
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

// An entry is keyed by page and control id together, so a number may recur under another page:
// 5035 is filed under the alarm page, the others under the flow page. The ids must stay those of
// the English table, or a control loses its text in one of the builds.
constexpr cfg::TextEntry kTexts[] = {
    {CaptionId(kFlowPage), "流量组态"},
    {LabelId(kFlowPage, 1070), "补偿通道"},
    {LabelId(kFlowPage, 1003), "流量通道"},
    {LabelId(kFlowPage, 1004), "流量单位"},
    {LabelId(kFlowPage, 1071), "流量模型"},
    {LabelId(kFlowPage, 1072), "介质"},
    {LabelId(kFlowPage, 1075), "开方"},
    {LabelId(kFlowPage, 1073), "一次表量程"},
    {LabelId(kFlowPage, 5049), "K系数"},
    {LabelId(kFlowPage, 1076), "工作温度"},
    {LabelId(kFlowPage, 1080), "工作压力"},
    {LabelId(kFlowPage, 1083), "设计温度"},
    {LabelId(kFlowPage, 1084), "设计压力"},
    {LabelId(kFlowPage, 1085), "压缩系数"},
    {LabelId(kFlowPage, 1086), "标况温度"},
    {LabelId(kFlowPage, 1087), "标况密度"},
    {LabelId(kFlowPage, 1088), "大气压"},
    {LabelId(kFlowPage, 1089), "掉电补足"},
    {LabelId(kFlowPage, 1090), "小流量补足"},
    {LabelId(kFlowPage, 1092), "过程量设定"},
    {LabelId(kFlowPage, 1), "℃"},
    {LabelId(kFlowPage, 2), "MPa"},
    {LabelId(kFlowPage, 3), "kg/m3"},
    // The T6BS instruments' own label of the decrease-rate alarm time.
    {LabelId(tseries::kAlarmPage, 5035), "增量报警时间"},
};

// The T6BS instruments open on their flow screen first.
constexpr std::string_view kFirstViews[] = {"流量画面", "总貌画面", "棒图画面", "实时曲线", "历史曲线", "功能画面"};
// The choices carry no ids of their own and are told apart by position, so a new unit must take
// the same place here and in the English list.
constexpr std::string_view kFlowUnits[] = {"kg/h", "t/h", "Nm3/h", "kNm3/h"};
constexpr std::string_view kFlowModels[] = {"孔板", "涡街Fr", "涡街mA"};
constexpr std::string_view kMedia[] = {"蒸汽", "水", "一般气体"};
constexpr std::string_view kNoYes[] = {"否", "是"};
// These go to control 1077, which has a list here but no label of its own.
constexpr std::string_view kKUnits[] = {"P/m3", "P/L"};
// One array serves both the working temperature (1076) and the working pressure (1080), so a
// change of wording or order here reaches both controls.
constexpr std::string_view kModes[] = {"无", "输入", "设定"};
constexpr std::string_view kStandardTemperatures[] = {"20℃", "0℃"};
constexpr cfg::ListEntry kLists[] = {
    {ListId(tseries::kDisplayPage, 5092), kFirstViews},
    {ListId(kFlowPage, 1004), kFlowUnits},
    {ListId(kFlowPage, 1071), kFlowModels},
    {ListId(kFlowPage, 1072), kMedia},
    {ListId(kFlowPage, 1075), kNoYes},
    {ListId(kFlowPage, 1077), kKUnits},
    {ListId(kFlowPage, 1076), kModes},
    {ListId(kFlowPage, 1080), kModes},
    {ListId(kFlowPage, 1086), kStandardTemperatures},
};

// The last member points at the T-series table, which is why this file holds just the texts that
// are added or differ.
constexpr cfg::TextTable kTable{cfg::PluginLanguage::kChinese, kTexts, kLists, &tseries::kChineseTexts};

}  // namespace

// The reference is to a constant at namespace scope, so it stays valid for the whole run of the
// program.
const cfg::TextTable& ChineseTexts() { return kTable; }

}  // namespace t6bs
