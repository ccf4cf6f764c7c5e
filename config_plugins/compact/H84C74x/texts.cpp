// The H84C74x texts. The page shows the instrument's own English labels in
// both builds; the Chinese build says its messages and reasons in Chinese.
#include "h84c74x_plugin.h"
#include "h84c74x_texts.h"
#include "meter_texts.h"

namespace h84c74x {
namespace {

using namespace text;
using namespace meter::text;

constexpr cfg::TextEntry kTexts[] = {
    {kCaption, "Gas composition"},
    {1001, "CH4"},
    {1003, "N2"},
    {1005, "CO2"},
    {1007, "C2H6"},
    {1009, "C3H8"},
    {1011, "H2O"},
    {1013, "H2S"},
    {1015, "H2"},
    {1017, "CO"},
    {1019, "O2"},
    {1021, "iC4H10"},
    {1023, "C4H10"},
    {1025, "iC5H12"},
    {1027, "C5H12"},
    {1029, "C6H14"},
    {1031, "C7H16"},
    {1033, "C8H18"},
    {1035, "C9H20"},
    {1037, "C10H22"},
    {1039, "He"},
    {1041, "Ar"},
    {1044, "Download"},
    // The messages: the Chinese build has its own.
    {kLinkNotOpened, "Open serial port failed!"},
    {kNoIdentity, "Get instrument model failed!"},
    {kDownloadTexts, "Confirm to download gas composition?"},
    {kDownloadTexts + 1, "The instrument does not support the function of gas composition download!"},
    {kDownloadTexts + 2, "Download successfully!"},
    {kDownloadTexts + 3, "Download failed!"},
    {kNothingToRead,
     "The instrument keeps no composition that could be read: enter the composition on the page and download it."},
    {kInstrumentRefused, "The instrument refused the gas composition."},
    {kSumNotWhole,
     "Sum=%u.%04u%%\xEF\xBC\x8C"
     "does not meet the requriements of 100.0000%%!"},
};

constexpr cfg::TextEntry kChineseMessages[] = {
    {kLinkNotOpened, "打开串口失败！"},
    {kNoIdentity, "读取仪表型号失败！"},
    {kDownloadTexts, "确认下载气体组分？"},
    {kDownloadTexts + 1, "仪表不支持气体组分下载功能！"},
    {kDownloadTexts + 2, "下载成功！"},
    {kDownloadTexts + 3, "下载失败！"},
    {kNothingToRead, "仪表中没有可读取的组分：请在页面上输入组分，再下载。"},
    {kInstrumentRefused, "仪表拒绝了该气体组分。"},
    {kSumNotWhole, "组分合计=%u.%04u%%，不满足100.0000%%的要求！"},
};

}  // namespace

const cfg::TextTable& EnglishTexts() {
    static const cfg::TextTable table{cfg::PluginLanguage::kEnglish, kTexts, {}};
    return table;
}

// The English build's labels, with the Chinese messages over them.
const cfg::TextTable& ChineseTexts() {
    static const cfg::TextTable labels{cfg::PluginLanguage::kChinese, kTexts, {}};
    static const cfg::TextTable table{cfg::PluginLanguage::kChinese, kChineseMessages, {}, &labels};
    return table;
}

}  // namespace h84c74x
