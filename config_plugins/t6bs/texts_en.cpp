// The English build's texts.
#include "pages.h"
#include "t6bs_texts.h"
#include "text_ids.h"
#include "tseries_text_ids.h"

namespace t6bs {
namespace {

using namespace text;

constexpr cfg::TextEntry kTexts[] = {
    {kChannel, "Channel"},
    {kShift1, "Shift 1"},
    {kShift1 + 1, "Shift 2"},
    {kShift1 + 2, "Shift 3"},
    {kShift1 + 3, "Shift 4"},
    {kShift1 + 4, "Shift 5"},
    {kAlias, "Alias"},
    {kCaptionSystem, "System"},
    {kCaptionDisplay, "Display"},
    {kCaptionInput, "Input"},
    {kCaptionOutput, "Output"},
    {kCaptionFlow, "Flow"},
    {kCaptionRecord, "Record"},
    {kCaptionAlarm, "Alarm"},
    {kCaptionReport, "Report"},
    {kCaptionPrint, "Print"},
    {kCaptionComm, "Comm"},
    {tseries::text::kCommitWordMissing,
     "The commit word of the {family} instruments is not set. Add it as CommitWord in the [{family}] section of "
     "{file} (from the instrument's documentation). Nothing was written to the instrument."},
    {tseries::text::kCommitWordInvalid,
     "The commit word \"{setting}\" in the [{family}] section of {file} is no number from 0 to 65535. Nothing was "
     "written to the instrument."},
    // System page.
    {LabelId(kSystemPage, 5093), "Alias:"},
    {LabelId(kSystemPage, 5002), "Language:"},
    {LabelId(kSystemPage, 5001), "Cold Adjust:"},
    {LabelId(kSystemPage, 5094), "Cold Junction:"},
    // Display page.
    {LabelId(kDisplayPage, 5089), "BgColor:"},
    {LabelId(kDisplayPage, 5090), "Brightness:"},
    {LabelId(kDisplayPage, 5091), "Direction:"},
    {LabelId(kDisplayPage, 5092), "First View:"},
    {LabelId(kDisplayPage, 5076), "Group"},
    {LabelId(kDisplayPage, 5097), "Scale Mode"},
    {LabelId(kDisplayPage, 5077), "Channel / Color"},
    // Communication page.
    {LabelId(kCommPage, 5115), "Address"},
    {LabelId(kCommPage, 5108), "ByteSwap"},
    {LabelId(kCommPage, 5109), "Baudrate"},
    {LabelId(kCommPage, 5111), "Parity"},
    {LabelId(kCommPage, 5116), "IP Address"},
    {LabelId(kCommPage, 5119), "SubMask"},
    {LabelId(kCommPage, 5121), "Gateway"},
    {LabelId(kCommPage, 5117), "Port"},
    {LabelId(kCommPage, 5110), "Timeouts"},
    {MessageId(kCommPage, 0), "Please enter an address as four numbers from 0 to 255, such as 192.168.1.100."},
    // Print page.
    {LabelId(kPrintPage, 5118), "Key Trigger Print"},
    {LabelId(kPrintPage, 5120), "Time Print"},
    {LabelId(kPrintPage, 5122), "Interval H"},
    {LabelId(kPrintPage, 5124), "M"},
    {LabelId(kPrintPage, 5119), "Print Blank"},
    {LabelId(kPrintPage, 5123), "Print Type"},
    // Output page.
    {LabelId(kOutputPage, 5150), "Output"},
    {LabelId(kOutputPage, 5149), "Source"},
    {LabelId(kOutputPage, 5049), "Adjust(kx+b)  k"},
    {LabelId(kOutputPage, 5050), "b"},
    {LabelId(kOutputPage, 1), "*K and B Range:-99.00~300.00"},
    // Record page.
    {LabelId(kRecordPage, 5152), "Overwrite:"},
    {LabelId(kRecordPage, 5153), "Rcd Type:"},
    {LabelId(kRecordPage, 5154), "Interval:"},
    {LabelId(kRecordPage, 5155), "Auto Backup:"},
    {LabelId(kRecordPage, 5122), "H"},
    {LabelId(kRecordPage, 5124), "M"},
    {LabelId(kRecordPage, 5162), "Backup dir:"},
    {LabelId(kRecordPage, 5156), "Trigger Event:"},
    {LabelId(kRecordPage, 5080), "Trigger Object:"},
    {LabelId(kRecordPage, 5081), "Trigger Object:"},
    {LabelId(kRecordPage, 5077), "Cycle Period: 24Hours"},
    {LabelId(kRecordPage, 5082), "From"},
    {LabelId(kRecordPage, 5083), "To"},
    {LabelId(kRecordPage, 5084), "[please note, start time must be smaller than end time]"},
    {MessageId(kRecordPage, 0), "s"},
    {MessageId(kRecordPage, 1), "Min"},
    {MessageId(kRecordPage, 2), "Please enter a time of day as HH:MM:SS."},
    {MessageId(kRecordPage, 3), "The start time must be before the end time."},
};

constexpr std::string_view kLanguages[] = {"Chinese", "English"};
constexpr std::string_view kColdJunction[] = {"Auto", "Manual"};
constexpr std::string_view kByteOrders[] = {"1-2 3-4", "2-1 4-3", "3-4 1-2", "4-3 2-1"};
constexpr std::string_view kParities[] = {"None", "Odd", "Even"};
constexpr std::string_view kPrintTypes[] = {"All", "Value", "Accu"};
constexpr std::string_view kOverwrite[] = {"Yes", "No"};
constexpr std::string_view kRecordTypes[] = {"Real", "Average", "Minimum", "Maximum"};
constexpr std::string_view kBackupDirs[] = {"/YY_MM/DDHHMMSS.TMX", "/YY_MM/D/H/M/DDHHMMSS.TMX"};
constexpr std::string_view kTriggers[] = {"Manual", "Alarm", "Relay", "Switch", "Timer", "Power on"};
constexpr std::string_view kAlarmPoints[] = {"Alarm1", "Alarm2", "Alarm3", "Alarm4"};
constexpr std::string_view kBackgrounds[] = {"Black", "White"};
constexpr std::string_view kDirections[] = {"Horizontal", "Vertical"};
constexpr std::string_view kFirstViews[] = {"Flow", "All", "Bar", "Real Time", "History", "Function"};
constexpr std::string_view kScaleModes[] = {"percent", "value"};
// Named after the colours they are.
constexpr std::string_view kColours[] = {"Violet",     "Green",  "Blue",       "Light orange", "Pink",
                                         "Steel blue", "Orange", "Dark green", "Light blue",   "Brown"};

constexpr cfg::ListEntry kLists[] = {
    {ListId(kDisplayPage, 5089), kBackgrounds}, {ListId(kDisplayPage, 5091), kDirections},
    {ListId(kDisplayPage, 5092), kFirstViews},  {ListId(kDisplayPage, 5097), kScaleModes},
    {ListId(kDisplayPage, 5078), kColours},     {ListId(kSystemPage, 5002), kLanguages},
    {ListId(kSystemPage, 5094), kColdJunction}, {ListId(kCommPage, 5108), kByteOrders},
    {ListId(kCommPage, 5111), kParities},       {ListId(kPrintPage, 5123), kPrintTypes},
    {ListId(kRecordPage, 5152), kOverwrite},    {ListId(kRecordPage, 5153), kRecordTypes},
    {ListId(kRecordPage, 5162), kBackupDirs},   {ListId(kRecordPage, 5156), kTriggers},
    {ListId(kRecordPage, 5158), kAlarmPoints},
};

constexpr cfg::TextTable kTable{cfg::PluginLanguage::kEnglish, kTexts, kLists};

}  // namespace

const cfg::TextTable& EnglishTexts() { return kTable; }

}  // namespace t6bs
