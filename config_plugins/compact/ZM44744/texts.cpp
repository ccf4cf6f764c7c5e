// The ZM44744 texts of the English and the Chinese build.
#include "zm44744_plugin.h"
#include "zm44744_texts.h"

namespace zm44744 {
namespace {

using namespace text;

// The four-digit keys are control numbers of the input page. The format in kUnknown takes the code
// as its one argument, while %1 and %2 are filled with the counted channels and the limit, in that
// order.
constexpr cfg::TextEntry kEnglish[] = {
    {kCaption, "System"},
    {kChannel, "Channel"},
    {kUnknown, "Unknown (%u)"},
    {5032, "Channel:"},
    {5136, "Chnl Type:"},
    {5138, "Sig Type:"},
    {5055, "Last"},
    {5054, "Next"},
    {5091, "Copy to ..."},
    {5069, "OK"},
    {5070, "Cancel"},
    {5067, "Select"},
    {5068, "Reverse"},
    {kTooManyChannels, "The configuration's sections count %1 channels; the plug-in holds at most %2."},
};

constexpr cfg::TextEntry kChinese[] = {
    {kCaption, "输入组态"},   {kChannel, "通道"},
    {kUnknown, "未知（%u）"}, {5032, "通道:"},
    {5136, "通道类型:"},      {5138, "信号类型:"},
    {5055, "上一通道"},       {5054, "下一通道"},
    {5091, "复制到..."},      {5069, "确定"},
    {5070, "取消"},           {5067, "全选"},
    {5068, "反选"},           {kTooManyChannels, "组态各段共 %1 个通道，本插件最多 %2 个。"},
};

// The order is that of kSignals in input_page.cpp, since a name's position is the type stored in
// the code: TC at index 4 stands for codes from 500.
constexpr std::string_view kEnglishTypes[] = {"Current", "Voltage", "Ohm", "RTD", "TC", "Frq"};
constexpr std::string_view kChineseTypes[] = {"电流", "电压", "电阻", "热电阻", "热电偶", "频率"};
constexpr cfg::ListEntry kEnglishLists[] = {{kTypeList, kEnglishTypes}};
constexpr cfg::ListEntry kChineseLists[] = {{kTypeList, kChineseTypes}};

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const cfg::TextTable& EnglishTexts() {
    static const cfg::TextTable table{cfg::PluginLanguage::kEnglish, kEnglish, kEnglishLists};
    return table;
}

const cfg::TextTable& ChineseTexts() {
    static const cfg::TextTable table{cfg::PluginLanguage::kChinese, kChinese, kChineseLists};
    return table;
}

}  // namespace zm44744
