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
    // Flow page.
    {kLoop, "LOOP"},
    {kNone, "None"},
    {LabelId(kFlowPage, 1070), "LOOP"},
    {LabelId(kFlowPage, 1003), "Channel"},
    {LabelId(kFlowPage, 1004), "Flow Unit"},
    {LabelId(kFlowPage, 1071), "Flow Model"},
    {LabelId(kFlowPage, 1072), "Medium"},
    {LabelId(kFlowPage, 1075), "Sqrt"},
    {LabelId(kFlowPage, 1073), "Flow Meter"},
    {LabelId(kFlowPage, 5049), "K"},
    {LabelId(kFlowPage, 1076), "Tf"},
    {LabelId(kFlowPage, 1080), "Pf"},
    {LabelId(kFlowPage, 1083), "Td"},
    {LabelId(kFlowPage, 1084), "Pd"},
    {LabelId(kFlowPage, 1085), "Compress."},
    {LabelId(kFlowPage, 1086), "Tn"},
    {LabelId(kFlowPage, 1087), "pn"},
    {LabelId(kFlowPage, 1088), "atm"},
    {LabelId(kFlowPage, 1089), "Shut Fill"},
    {LabelId(kFlowPage, 1090), "Little Fill"},
    {LabelId(kFlowPage, 1092), "Over Scale"},
    {LabelId(kFlowPage, 1), "'C"},
    {LabelId(kFlowPage, 2), "MPa"},
    {LabelId(kFlowPage, 3), "kg/m3"},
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
    // Input page and calibration dialog.
    {tseries::text::kPrecisionRefused,
     "At this precision a value of the channel (view range, b or a calibration point) would not fit the "
     "instrument's field. Nothing was changed."},
    {tseries::text::kFahrenheitRefused,
     "The Fahrenheit range of this signal does not fit the instrument's range fields (at most 3276.7). Nothing was "
     "changed."},
    {tseries::text::kCalibrationCaption, "Correct"},
    {tseries::text::kSections, "Section:"},
    {tseries::text::kSectionsOff, "Close"},
    {tseries::text::kMeasured, "Measure Value"},
    {tseries::text::kCalibrated, "Calibration Value"},
    {tseries::text::kPoint, "Point %d"},
    {LabelId(kInputPage, 5032), "Channel:"},
    {LabelId(kInputPage, 5148), "Tag:"},
    {LabelId(kInputPage, 5133), "Unit:"},
    {LabelId(kInputPage, 5136), "Channel Type:"},
    {LabelId(kInputPage, 5138), "Signal Type:"},
    {LabelId(kInputPage, 5004), "Precision:"},
    {LabelId(kInputPage, 5045), "Signal Scale:"},
    {LabelId(kInputPage, 5047), "View Scale:"},
    {LabelId(kInputPage, 5049), "Adjust(kx+b):"},
    {LabelId(kInputPage, 5140), "Burnout:"},
    {LabelId(kInputPage, 5052), "Filter:"},
    {LabelId(kInputPage, 5053), "Cut:"},
    {LabelId(kInputPage, 1), "s  [Range:0.0~9.9]"},
    {LabelId(kInputPage, 2), "%  [Range:0.0~9.9]"},
    {LabelId(kInputPage, 5055), "Last Chnl"},
    {LabelId(kInputPage, 5054), "Next Chnl"},
    {LabelId(kInputPage, 5056), "Disable"},
    {LabelId(kInputPage, 5057), "Copy"},
    {LabelId(kInputPage, 5058), "Paste"},
    {LabelId(kInputPage, 5059), "Correct"},
    // Alarm page.
    {LabelId(kAlarmPage, 5032), "Channel"},
    {LabelId(kAlarmPage, 5131), "Relay Delay"},
    {LabelId(kAlarmPage, 5134), "I Alm Time"},
    {LabelId(kAlarmPage, 5035), "D Alm Time"},
    {LabelId(kAlarmPage, 5015), "Hysteresis"},
    {LabelId(kAlarmPage, 1), "Type"},
    {LabelId(kAlarmPage, 2), "AlamValue"},
    {LabelId(kAlarmPage, 3), "Relay"},
    {LabelId(kAlarmPage, 11), "1"},
    {LabelId(kAlarmPage, 12), "2"},
    {LabelId(kAlarmPage, 13), "3"},
    {LabelId(kAlarmPage, 14), "4"},
    {LabelId(kAlarmPage, 5057), "Copy"},
    {LabelId(kAlarmPage, 5058), "Paste"},
    // Report page.
    {LabelId(kReportPage, 5004), "Precision"},
    {LabelId(kReportPage, 5095), "SettleTime"},
    {LabelId(kReportPage, 5096), "Shift Num"},
    {LabelId(kReportPage, 1), "Tag"},
    {LabelId(kReportPage, 2), "From(HH:MM)"},
    {LabelId(kReportPage, 3), "To(HH:MM)"},
    {LabelId(kReportPage, 4), ":"},
    {LabelId(kReportPage, 5), ">>"},
    {LabelId(kReportPage, 11), "1"},
    {LabelId(kReportPage, 12), "2"},
    {LabelId(kReportPage, 13), "3"},
    {LabelId(kReportPage, 14), "4"},
    {LabelId(kReportPage, 15), "5"},
    {LabelId(kReportPage, 5032), "Channel"},
    {LabelId(kReportPage, 5014), "Enable"},
    {LabelId(kReportPage, 5033), "Initial"},
    {LabelId(kReportPage, 5034), "Multiple"},
    {MessageId(kReportPage, 0),
     "The shifts run through the day from the start of shift 1: a shift cannot start before the shift before it."},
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

constexpr std::string_view kBurnouts[] = {"最小值", "最大值", "保  持", "-.--"};

constexpr std::string_view kAlarmTypes[] = {"OFF", "H", "L", "I", "D"};
constexpr std::string_view kSettleHours[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11",
                                             "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"};
constexpr std::string_view kFlowUnits[] = {"kg/h", "t/h", "Nm3/h", "kNm3/h"};
constexpr std::string_view kFlowModels[] = {"Orifice", "Vortex Fr", "Vortex mA"};
constexpr std::string_view kMedia[] = {"Steam", "Water", "Gas"};
constexpr std::string_view kNoYes[] = {"No", "Yes"};
constexpr std::string_view kKUnits[] = {"P/m3", "P/L"};
constexpr std::string_view kModes[] = {"None", "Input", "Set"};
constexpr std::string_view kStandardTemperatures[] = {"20'C", "0'C"};
constexpr cfg::ListEntry kLists[] = {
    {ListId(kFlowPage, 1004), kFlowUnits},
    {ListId(kFlowPage, 1071), kFlowModels},
    {ListId(kFlowPage, 1072), kMedia},
    {ListId(kFlowPage, 1075), kNoYes},
    {ListId(kFlowPage, 1077), kKUnits},
    {ListId(kFlowPage, 1076), kModes},
    {ListId(kFlowPage, 1080), kModes},
    {ListId(kFlowPage, 1086), kStandardTemperatures},
    {ListId(kReportPage, 5095), kSettleHours},

    {ListId(kAlarmPage, 5036), kAlarmTypes},

    {ListId(kInputPage, 5140), kBurnouts},

    {ListId(kDisplayPage, 5089), kBackgrounds},
    {ListId(kDisplayPage, 5091), kDirections},
    {ListId(kDisplayPage, 5092), kFirstViews},
    {ListId(kDisplayPage, 5097), kScaleModes},
    {tseries::text::kCurveColourNames, kColours},
    {ListId(kSystemPage, 5002), kLanguages},
    {ListId(kSystemPage, 5094), kColdJunction},
    {ListId(kCommPage, 5108), kByteOrders},
    {ListId(kCommPage, 5111), kParities},
    {ListId(kPrintPage, 5123), kPrintTypes},
    {ListId(kRecordPage, 5152), kOverwrite},
    {ListId(kRecordPage, 5153), kRecordTypes},
    {ListId(kRecordPage, 5162), kBackupDirs},
    {ListId(kRecordPage, 5156), kTriggers},
    {ListId(kRecordPage, 5158), kAlarmPoints},
};

constexpr cfg::TextTable kTable{cfg::PluginLanguage::kEnglish, kTexts, kLists};

}  // namespace

const cfg::TextTable& EnglishTexts() { return kTable; }

}  // namespace t6bs
