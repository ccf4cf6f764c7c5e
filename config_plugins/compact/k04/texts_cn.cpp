// The Chinese build's texts.
#include "math_options.h"
#include "record_options.h"
#include "text_ids.h"
#include "texts.h"

namespace k04 {
namespace {

using namespace text;
// Moves the record page's keys clear of the input page's, which uses some of the same control
// numbers: 5124 is the input page's "C:", while R + 5124 = 25124 is the record interval.
constexpr int R = kRecordLabel;

// Holds the same keys as the English table. A label added to one build needs its entry in the
// other as well.
constexpr cfg::TextEntry kTexts[] = {
    {kCaptionInput, "信号输入"},
    {kCaptionMath, "运算组态"},
    {kCaptionRecord, "记录组态"},
    {5032, "通道:"},
    {5055, "上一通道"},
    {5054, "下一通道"},
    {5063, "显示位号:"},
    {5057, "复制到..."},
    {5067, "全选"},
    {5068, "反选"},
    {5069, "确定"},
    {5070, "取消"},
    {5060, "通道类型:"},
    {5061, "信号类型:"},
    {5064, "工程单位:"},
    {5004, "小数点:"},
    {5045, "信号量程:"},
    {5047, "显示量程:"},
    {5049, "调整kx+b:"},
    {5062, "断线处理:"},
    {5051, "开方:"},
    {kSqrtBox, "是"},
    {5052, "滤波:"},
    {kFilterUnit, "秒"},
    {5053, "小信号切除:"},
    {kCutUnit, "%"},
    {5065, "真空算法:"},
    {5124, "C:"},
    {5125, "k:"},
    {5071, "p = 10 ^ [(U-C) / k]"},
    {kChannelHeading, "通道"},
    {R + 5123, "数据方式："},
    {R + 5124, "记录间隔："},
    {R + 5125, "备份子目录："},
    {R + 5126, "自动备份："},
    {R + 5127, "循环存储："},
    {R + 5128, "触发方式："},
    {R + 5129, "标记序号："},
    {R + 5130, "启  用："},
    {R + 5131, "标记名称："},
    {R + 5132, "预设内容1："},
    {R + 5133, "预设内容2："},
    {R + 5134, "预设内容3："},
    {R + 5135, "预设内容4："},
    {R + 5136, "预设内容5："},
    {R + 5137, "预设内容6："},
    {R + 5138, "预设内容7："},
    {R + 5139, "预设内容8："},
    {R + 5140, "预设内容9："},
    {R + 5141, "预设内容10："},
};

// The position is the channel type's code, 0 to 8, so a name may be reworded but not moved.
constexpr std::string_view kChannelTypeNames[] = {"电流",     "电压", "电阻", "热电偶", "热电阻",
                                                  "虚拟信号", "频率", "通讯", "电平"};
constexpr std::string_view kBurnoutNames[] = {"断线标志", "最小值", "最大值", "保  持"};
constexpr std::string_view kVacuumNames[] = {"无", "线性真空", "分段真空"};
// The record page's four lists come from record_options.h and are shared with the English build;
// only the first three are written here.
constexpr cfg::ListEntry kLists[] = {
    {kChannelTypes, kChannelTypeNames}, {kBurnout, kBurnoutNames}, {kVacuum, kVacuumNames},
    {kDataTypes, kDataTypeNames},       {kBackups, kBackupNames},  {kNoYes, kNoYesNames},
    {kTriggers, kTriggerNames}};

}  // namespace

// Both objects are built once, on the first call, and live until the program ends, so callers may
// keep the reference. The joined parts must be declared before the table, which is constructed
// from their vectors.
const cfg::TextTable& ChineseTexts() {
    static const JoinedTexts joined({kTexts, math::ChineseMathTexts()}, {kLists, math::ChineseMathLists()});
    static const cfg::TextTable table{cfg::PluginLanguage::kChinese, joined.texts, joined.lists};
    return table;
}

}  // namespace k04
