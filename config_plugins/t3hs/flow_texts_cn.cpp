// The Chinese texts of the flow page and its device dialogs.
#include "flow_texts.h"
#include "tseries_texts.h"

namespace t3hs {
namespace {

using tseries::text::CaptionId;
using namespace text;

constexpr int P = kFlowPage, O = kOrificeDialog, F = kVortexFrDialog, M = kVortexMaDialog;

// The page or dialog is part of each id, so a control number can recur: label 1 is MPa on the flow
// page, ℃ in the orifice dialog and Hz in the VortexFr dialog.
constexpr cfg::TextEntry kTexts[] = {
    {CaptionId(P), "流量补偿"},
    {LabelId(P, 5109), "补偿回路"},
    {LabelId(P, 5055), "上一个"},
    {LabelId(P, 5054), "下一个"},
    {LabelId(P, 5032), "流量通道"},
    {LabelId(P, 5057), "复制"},
    {LabelId(P, 5058), "粘贴"},
    {LabelId(P, 5033), "流量设备"},
    {LabelId(P, 5034), "介质"},
    {LabelId(P, 5112), "设置"},
    {LabelId(P, 5110), "倍率"},
    {LabelId(P, 5111), "当地大气压"},
    {LabelId(P, 1), "MPa"},
    {LabelId(P, 5035), "小流量补足"},
    {LabelId(P, 5037), "过程量设定"},
    {LabelId(P, 5038), "掉电补足"},
    {kMediumQuestion, "更换介质将把本回路的设备参数恢复为默认值。是否继续？"},
    {CaptionId(O), "设置-孔板"},
    {CaptionId(F), "设置-涡街Fr"},
    {CaptionId(M), "设置-涡街mA"},
    {LabelId(O, 1015), "小信号切除"},
    {LabelId(O, 1003), "开方"},
    {LabelId(O, 1016), "差压"},
    {LabelId(O, 1004), "差压单位"},
    {LabelId(O, 1005), "流量单位"},
    {LabelId(O, 1006), "温度"},
    {LabelId(O, 1007), "压力"},
    {LabelId(O, 1019), "设计温度"},
    {LabelId(O, 1), "℃"},
    {LabelId(O, 1122), "设计压力"},
    {LabelId(O, 1123), "MPa"},
    {LabelId(O, 1121), "压缩系数"},
    {LabelId(F, 1015), "小信号切除"},
    {LabelId(F, 1), "Hz"},
    {LabelId(F, 1017), "K系数"},
    {LabelId(F, 1012), "K系数单位"},
    {LabelId(M, 1016), "体积流量"},
    {LabelId(M, 1004), "体积单位"},
    {kSixCharacters, "长度不能超过6个字符!"},
    {kNoNumber, "请输入仪表能保存的数值!"},
    {kRangeDecimals, "量程另一端的数值无法以这样的小数位保持不变。"},
};

// The position of a name is its index, so the order must stay the same as in the English list; a
// name moved in one language alone would show another device for the same index.
constexpr std::string_view kDevices[] = {"无", "孔板", "涡街Fr", "涡街mA"};
constexpr std::string_view kMedia[] = {"无", "蒸汽", "水", "一般气体"};
constexpr std::string_view kSources[] = {"无", "输入", "设定"};
constexpr std::string_view kWater[] = {"0.6 MPa", "1.6 MPa"};
constexpr std::string_view kCompressibility[] = {"无", "查表", "设定"};
constexpr std::string_view kGases[] = {"空气", "氮气", "氧气"};
constexpr std::string_view kNoYes[] = {"否", "是"};
// Per m3 comes first here, while kUnitNames has per litre at 1 and per m3 at 2: an index into one
// list does not fit the other.
constexpr std::string_view kKUnits[] = {"次/m3", "次/L"};
constexpr std::string_view kPressureUnit[] = {"KPa"};
// The unit code is the position: 0 is KPa, 4 is MPa, 5 is t/h and 9 is kNm3/h. An entry put in the
// middle would rename the codes behind it.
constexpr std::string_view kUnitNames[] = {"KPa", "次/L", "次/m3", "℃",     "MPa",
                                           "t/h", "kg/h", "m3/h",  "Nm3/h", "kNm3/h"};
constexpr cfg::ListEntry kLists[] = {
    {ListId(P, 5033), kDevices}, {ListId(P, 5034), kMedia},           {ListId(O, 1006), kSources},
    {kWaterPressures, kWater},   {ListId(O, 1010), kCompressibility}, {ListId(O, 1011), kGases},
    {ListId(O, 1003), kNoYes},   {ListId(F, 1012), kKUnits},          {ListId(O, 1004), kPressureUnit},
    {kUnits, kUnitNames},
};

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it a
// constexpr at namespace scope would be visible in this source file alone.
constexpr cfg::TextTable kFlowChineseTexts{cfg::PluginLanguage::kChinese, kTexts, kLists, &tseries::kChineseTexts};

}  // namespace t3hs
