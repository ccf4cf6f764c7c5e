// The W54N74x texts. The page shows the meter's own English labels in both
// builds (the flow directions are its own Chinese words); the Chinese build
// says its messages and reasons in Chinese.
#include "meter_texts.h"
#include "w54n74x_plugin.h"
#include "w54n74x_texts.h"

namespace w54n74x {
namespace {

using namespace text;
using namespace meter::text;

// The numbers are the page's control ids, so a label and its control must keep the same number.
// Each command owns four consecutive ids from its base: the question, the refusal for an
// unsupported instrument, the success and the failure. A new text must keep that order in both
// tables.
constexpr cfg::TextEntry kTexts[] = {
    {kCaptionFlow, "Flow"},
    {1011, "Flow unit"},
    {1001, "Flow range"},
    {1004, "Diameter"},
    {1005, "Flow direction"},
    {1002, "Flow resection(%)"},
    {1003, "Time constant"},
    {1015, "Zero correction"},
    {1014, "Sensor coefficient"},
    {1007, "Reverse output permission"},
    {1006, "Empty pipe check permission"},
    {1013, "Empty pipe threshold value"},
    {1012, "Address"},
    {1008, "Baud rate"},
    {1016, "Flow correction permission"},
    {1017, "Flow correction Point1(m/s)"},
    {1019, "Flow correction Point2(m/s)"},
    {1021, "Flow correction Point3(m/s)"},
    {1023, "Flow correction Point4(m/s)"},
    {1018, "Flow correction Coefficient 1"},
    {1020, "Flow correction Coefficient 2"},
    {1022, "Flow correction Coefficient 3"},
    {1024, "Flow correction Coefficient 4"},
    {1010, "Zero adjustment"},
    {1009, "Accumulation clearance"},
    // The messages: the Chinese build has its own.
    {kLinkNotOpened, "Open serial port failed!"},
    {kNoIdentity, "Get instrument model failed!"},
    {kValueRefused, "\"%1\" holds a value the meter does not take: correct it on the flow page before downloading."},
    {kZeroAdjustmentTexts, "Confirm zero adjustment?"},
    {kZeroAdjustmentTexts + 1, "The instrument does not support the function of zero adjustment!"},
    {kZeroAdjustmentTexts + 2, "Start zero adjustment successfully!"},
    {kZeroAdjustmentTexts + 3, "Start zero adjustment failed!"},
    {kClearTotalTexts, "Confirm to clear accumulation?"},
    {kClearTotalTexts + 1, "The instrument does not support the function of accumulation clearance!"},
    {kClearTotalTexts + 2, "Claer successfully!"},
    {kClearTotalTexts + 3, "Claer failed!"},
};

// Holds only what differs from the table above; an id missing here shows its English text. %1 must
// stay in the refusal, since Download puts the label of the offending setting there.
constexpr cfg::TextEntry kChineseMessages[] = {
    {kLinkNotOpened, "打开串口失败！"},
    {kNoIdentity, "读取仪表型号失败！"},
    {kValueRefused, "“%1”的值仪表不接受：请先在流量页面改正，再下载。"},
    {kZeroAdjustmentTexts, "确认零点调整？"},
    {kZeroAdjustmentTexts + 1, "仪表不支持零点调整功能！"},
    {kZeroAdjustmentTexts + 2, "零点调整启动成功！"},
    {kZeroAdjustmentTexts + 3, "零点调整启动失败！"},
    {kClearTotalTexts, "确认清除累积量？"},
    {kClearTotalTexts + 1, "仪表不支持累积量清除功能！"},
    {kClearTotalTexts + 2, "清除成功！"},
    {kClearTotalTexts + 3, "清除失败！"},
};

// The position in the list matters: a selection is a row number, so reordering the words would
// change the meaning of stored settings.
constexpr std::string_view kDirections[] = {"正向", "反向"};
constexpr std::string_view kNoYes[] = {"N", "Y"};

// Ties each list id to its words.
constexpr cfg::ListEntry kLists[] = {
    {kDirectionList, kDirections},
    {kNoYesList, kNoYes},
};

}  // namespace

// Built on the first call and kept until the program ends, because devices hold a reference to
// their table instead of a copy.
const cfg::TextTable& EnglishTexts() {
    static const cfg::TextTable table{cfg::PluginLanguage::kEnglish, kTexts, kLists};
    return table;
}

// The English build's labels and lists, with the Chinese messages over them.
const cfg::TextTable& ChineseTexts() {
    // The same labels and lists as the English table, but marked Chinese. It is static because the
    // table below keeps a pointer to it.
    static const cfg::TextTable labels{cfg::PluginLanguage::kChinese, kTexts, kLists};
    // The empty list set leaves both lists to the labels table.
    static const cfg::TextTable table{cfg::PluginLanguage::kChinese, kChineseMessages, {}, &labels};
    return table;
}

}  // namespace w54n74x
