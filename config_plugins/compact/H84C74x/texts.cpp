// The H84C74x texts. The plug-in speaks English in both builds; its sum
// message is the instrument maker's Chinese.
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

}  // namespace

const cfg::TextTable& EnglishTexts() {
    static const cfg::TextTable table{cfg::PluginLanguage::kEnglish, kTexts, {}};
    return table;
}

// The Chinese build says the same.
const cfg::TextTable& ChineseTexts() {
    static const cfg::TextTable table{cfg::PluginLanguage::kChinese, kTexts, {}};
    return table;
}

}  // namespace h84c74x
