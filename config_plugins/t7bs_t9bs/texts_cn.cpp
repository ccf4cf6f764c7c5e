// The Chinese build's texts: the about page, the factor of the 56-byte input
// records, the display head's scale mode and the T7BS trigger events, over
// the T-series table.
#include "pages.h"
#include "t7bs_t9bs_texts.h"
#include "text_ids.h"
#include "tseries_texts.h"

namespace t7bs_t9bs {
namespace {

using namespace text;
using tseries::text::CaptionId;
using tseries::text::LabelId;
using tseries::text::ListId;

constexpr cfg::TextEntry kTexts[] = {
    {CaptionId(kAboutPage), "系统信息"},
    {LabelId(kAboutPage, 5162), "插槽1:"},
    {LabelId(kAboutPage, 5068), "插槽2:"},
    {LabelId(kAboutPage, 5069), "累积报表:   "},
    {LabelId(kAboutPage, 5070), "串口通讯:   "},
    {LabelId(kAboutPage, 5071), "串口打印:   "},
    {LabelId(kAboutPage, 5072), "模拟量输出:   "},
    {LabelId(kAboutPage, 5073), "USB接口:   "},
    {LabelId(kAboutPage, 5074), "SD卡:   "},
    {LabelId(kAboutPage, 5076), "以太网:   "},
    {LabelId(kAboutPage, 5075), "继电器:"},
    {kSlotChannels, "%d路;"},
    {kAnalogInput, "模拟量输入;"},
    {kAnalogOutput, "模拟量输出;"},
    {kRelayUnit, "点"},
    {kFrequencyFactor, "频率系数"},
    {kPulseFactor, "脉冲系数"},
    {LabelId(tseries::kDisplayPage, 5093), "标尺模式:"},
    // The T9BS display groups show no curve colours.
    {LabelId(tseries::kDisplayPage, 5077), "通道"},
};

constexpr std::string_view kT7BSTriggers[] = {"手动", "报警", "继电器", "定时", "上电"};

constexpr cfg::ListEntry kT7BSLists[] = {{ListId(tseries::kRecordPage, 5156), kT7BSTriggers}};

constexpr cfg::TextTable kTable{cfg::PluginLanguage::kChinese, kTexts, {}, &tseries::kChineseTexts};
constexpr cfg::TextEntry kT7BSTexts[] = {{LabelId(tseries::kDisplayPage, 5077), "通道 / 颜色"}};
constexpr cfg::TextTable kT7BSTable{cfg::PluginLanguage::kChinese, kT7BSTexts, kT7BSLists, &kTable};

}  // namespace

const cfg::TextTable& T9BSChineseTexts() { return kTable; }
const cfg::TextTable& T7BSChineseTexts() { return kT7BSTable; }

}  // namespace t7bs_t9bs
